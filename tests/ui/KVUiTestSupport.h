#pragma once
// What the window-control tests share: a host window to put controls on and
// the language file of a temporary folder.
#include <string>

#include "common/KVTestSupport.h"
#include "common/KVWindowTestSupport.h"
#include "foundation/resources/KVResourceManager.h"
#include "platform/files/KVPaths.h"
#include "platform/framework/CWnd.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"

namespace uitest {

// A recording top-level window and its framework object.
class Host : public kvtest::RecordingWindow {
 public:
  explicit Host(int32_t width = 400, int32_t height = 300, int32_t left = 0, int32_t top = 0)
      : kvtest::RecordingWindow(left, top, width, height) {}
  kvp::CWnd* wnd() const { return kvp::CWnd::FromHandle(hwnd()); }
};

// The library's folders in a temporary folder, so that the language file
// the dialogs translate through is the test's own; English resources.
class LanguageFolder {
 public:
  LanguageFolder() {
    kvp::OverrideFolders(dir_.Path(), dir_.Path());
    kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
    KV::GetResourceManager().Initialization("KV", "libkvcore.so");
  }
  ~LanguageFolder() {
    kvp::OverrideFolders("", "");
    kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
    KV::GetResourceManager().Initialization("KV", "libkvcore.so");
  }
  LanguageFolder(const LanguageFolder&) = delete;
  LanguageFolder& operator=(const LanguageFolder&) = delete;
  std::string File() const { return dir_.File("language.ini"); }

 private:
  kvtest::TempDir dir_;
};

}  // namespace uitest
