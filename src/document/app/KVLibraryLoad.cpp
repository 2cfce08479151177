// The library's process-wide objects, built in this order while the library
// is loaded and destroyed in reverse order when it is unloaded: the global
// resource manager, the framework application object, the path-splitting
// settings; then the application object's start-up. (The barcode pattern
// tables are constant data of their own layer.)
#include <memory>

#include "document/app/CKVApp.h"
#include "foundation/settings/KVBuildNCData.h"
#include "foundation/resources/KVResourceManager.h"

namespace {

class CKVLibraryLoad {
 public:
  CKVLibraryLoad() {
    KV::GetResourceManager();
    app_ = std::make_unique<CKVApp>();
    KV::LoadBuildNCDataSettings();
    app_->InitInstance();
  }
  ~CKVLibraryLoad() { app_->ExitInstance(); }
  CKVLibraryLoad(const CKVLibraryLoad&) = delete;
  CKVLibraryLoad& operator=(const CKVLibraryLoad&) = delete;

 private:
  std::unique_ptr<CKVApp> app_;
};

const CKVLibraryLoad g_libraryLoad;

}  // namespace
