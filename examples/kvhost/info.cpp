// kvhost info FILE: what the library can tell of a file.
#include <cstdint>
#include <cstdio>

#include "kvcore.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

int Info(const char* path) {
  IKVStream stream;
  if (!stream.Open(path, "rb")) {
    std::fprintf(stderr, "kvhost: cannot open %s\n", path);
    return 1;
  }
  const long long size = stream.GetRemaining();
  int16_t version = 0;
  const bool hasVersion = stream.Read(&version, sizeof version);
  stream.Close();
  std::printf("file: %s\nsize: %lld bytes\n", path, size);
  if (hasVersion && version == 1002)
    std::printf("document version: %d\n", version);
  else
    std::printf("document version: none\n");
  return 0;
}

int Run(int, char** argv) { return Info(argv[0]); }

}  // namespace

KVHOST_VERB("info", "info FILE", 1, 1, Run);

}  // namespace kvhost
