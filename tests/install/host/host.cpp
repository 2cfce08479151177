// A host built only against the installed library.
#include <kvcore.h>

#include <cstdio>

int main() {
  IKVStream stream;
  if (stream.GetVersion() != 1002) {
    std::puts("unexpected stream version");
    return 1;
  }
  return 0;
}
