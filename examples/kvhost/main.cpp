// kvhost: a small command-line host of the library. The verbs are rows of a
// table, one source file each (see kvhost_verbs.h).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kvhost_verbs.h"

namespace kvhost {

namespace {
// Dispatches the first argument to a registered verb and turns its result into the exit status.
// VerbRow objects fill the table before main runs, in an order across source files that is not
// fixed, so the table is a local static, built on first use.
std::vector<Verb>& Table() {
  static std::vector<Verb> table;
  return table;
}
}  // namespace

const std::vector<Verb>& Verbs() { return Table(); }

VerbRow::VerbRow(const Verb& verb) { Table().push_back(verb); }

}  // namespace kvhost

static int Usage() {
  // Sorts a copy, which leaves the registered order alone.
  std::vector<kvhost::Verb> verbs = kvhost::Verbs();
  std::sort(verbs.begin(), verbs.end(), [](const kvhost::Verb& a, const kvhost::Verb& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  std::fputs("usage: kvhost --version\n", stderr);
  for (const kvhost::Verb& verb : verbs) std::fprintf(stderr, "       kvhost %s\n", verb.usage);
  return 2;
}

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
    std::printf("kvhost %s\n", kvhost::kVersion);
    return 0;
  }
  // For "kvhost info FILE" argc is 3, so args is 1 and argv + 2 points at FILE.
  const int args = argc - 2;
  for (const kvhost::Verb& verb : kvhost::Verbs()) {
    if (std::strcmp(argv[1], verb.name) != 0) continue;
    if (args < verb.minArgs || args > verb.maxArgs) return Usage();
    const int result = verb.run(args, argv + 2);
    return result == kvhost::kBadUsage ? Usage() : result;
  }
  return Usage();
}
