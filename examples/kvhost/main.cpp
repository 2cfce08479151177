// kvhost: a small command-line host of the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "kvcore.h"

#include "kvhost_verbs.h"

static int Usage() {
  std::fputs(
      "usage: kvhost --version\n"
      "       kvhost info FILE\n"
      "       kvhost draw-test OUT.png\n",
      stderr);
  return 2;
}

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  if (verb == "--version") {
    std::printf("kvhost %s\n", kvhost::kVersion);
    return 0;
  }
  if (verb == "info" && argc == 3) return kvhost::Info(argv[2]);
  if (verb == "draw-test" && argc == 3) return kvhost::DrawTest(argv[2]);
  return Usage();
}
