#pragma once
// The library's framework application object: its start-up makes the
// resource manager read the language file, records the library's instance
// handle and chains the library's resources into the host's resource search.
#include "platform/KVWinTypes.h"

class CKVApp {
 public:
  // The prefix of the library's sections in the language file.
  static constexpr char kLanguagePrefix[] = "KV";

  CKVApp() = default;
  CKVApp(const CKVApp&) = delete;
  CKVApp& operator=(const CKVApp&) = delete;

  bool InitInstance();
  void ExitInstance();
};

namespace KV::doc {
// The library's instance handle; null until the start-up has run.
HINSTANCE GetLibraryInstance();
}  // namespace KV::doc
