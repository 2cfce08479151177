#include "document/app/CKVApp.h"

#include <string>

#include "foundation/resources/KVResourceManager.h"
#include "platform/files/KVPaths.h"
#include "platform/res/KVResourceChain.h"
#include "platform/text/KVCodePage.h"

namespace {

HINSTANCE g_instance = nullptr;

// The library's own file name, without its folder.
std::string ModuleFileName() {
  const std::string path = kvp::ModuleFilePath();
  return path.substr(kvp::FolderOf(path).size());
}

}  // namespace

bool CKVApp::InitInstance() {
  // A missing language module does not stop loading.
  KV::GetResourceManager().Initialization(kLanguagePrefix, kvp::Utf8ToNarrow(ModuleFileName()));
  g_instance = kvp::res::LibraryInstance();
  kvp::res::AddToResourceChain(g_instance, kvp::res::OwnResources());
  return true;
}

void CKVApp::ExitInstance() {
  kvp::res::RemoveFromResourceChain(g_instance);
  g_instance = nullptr;
}

namespace KV::doc {

HINSTANCE GetLibraryInstance() { return g_instance; }

}  // namespace KV::doc
