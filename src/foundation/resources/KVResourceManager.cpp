/*
 * Applies the texts of the language file to strings, dialogs and menus. Where the file has no
 * text, the one from the resources, window or menu is written into it, so the file fills up as the
 * program is used. Initialization sets the file path and the module; until then Read finds
 * nothing, Write does nothing and strings come from the library's own resources. Sections and keys
 * match those of CKVLanguageFileManager, so a file generated with the same prefix is understood
 * here.
 */
#include "foundation/resources/KVResourceManager.h"

#include <vector>

#include "foundation/resources/KVLanguageText.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/files/KVPaths.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/res/KVResourceModule.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"
#include "platform/win/KVMenus.h"
#include "platform/win/KVWindows.h"

namespace {

const char kLanguageFileName[] = "language.ini";
// The section and key names are repeated in CKVLanguageFileManager.cpp and must change in both
// places together.
const char kStringSection[] = "_ResourceString";
const char kDialogSection[] = "_Dialog_";
const char kMenuSection[] = "_Menu_";
const char kTitleKey[] = "title";
constexpr size_t kMaxText = 255;
constexpr size_t kMaxMenuText = 31;
constexpr size_t kReadBuffer = 255;
constexpr UINT kSubMenuId = 0xFFFFFFFFu;

std::string Decimal(unsigned value) { return kvp::FormatInt(static_cast<int32_t>(value)); }

// Two cuts are needed, since the first counts UTF-16 units and the second bytes. In a double-byte
// code page 200 Chinese characters pass the first but take 400 bytes; the second keeps 254, as
// byte 255 would split a character.
std::string StringText(const std::u16string& units) {
  const std::u16string cut = units.substr(0, kMaxText);
  return KV::found::CutNarrowText(kvp::Utf16ToNarrow(cut), kMaxText);
}

size_t Depth(const std::string& key) {
  size_t n = 0;
  for (char c : key) n += c == '_' ? 1 : 0;
  return n;
}

}  // namespace

KVResourceManager::KVResourceManager() = default;
KVResourceManager::~KVResourceManager() = default;
KVResourceManager::KVResourceManager(const KVResourceManager& other) = default;
KVResourceManager& KVResourceManager::operator=(const KVResourceManager& other) = default;

bool KVResourceManager::Initialization(const std::string& prefix, const std::string& moduleName) {
  prefix_ = prefix;
  languageFilePath_ = kvp::Utf8ToNarrow(kvp::ExecutableFolder()) + kLanguageFileName;
  // Dropped first, so a refused name leaves no earlier module in use. The language file path is
  // already set by now, so lookups in the file work even when this returns false.
  module_.reset();
  // The module is a bare file name in the executable's folder; separators and ".." are refused.
  const std::string name = kvp::NarrowToUtf8(moduleName);
  if (!kvp::IsBareFileName(name)) return false;
  module_ = kvp::res::ResourceModule::LoadFile(kvp::ExecutableFolder() + name);
  return module_ != nullptr;
}

bool KVResourceManager::UnInitialization() { return true; }

// A missing key and an empty value both come back as an empty string, which callers treat as "not
// found".
std::string KVResourceManager::Read(const std::string& section, const std::string& key) const {
  if (languageFilePath_.empty()) return std::string();
  std::vector<char> buffer(kReadBuffer + 1, '\0');
  const int n = KV::KVGetProfileStringEx(languageFilePath_.c_str(), section.c_str(), key.c_str(), "",
                                         buffer.data(), buffer.size());
  return n > 0 ? std::string(buffer.data()) : std::string();
}

void KVResourceManager::Write(const std::string& section, const std::string& key,
                              const std::string& value) const {
  if (languageFilePath_.empty()) return;
  KV::KVWriteProfileString(languageFilePath_.c_str(), section.c_str(), key.c_str(), value.c_str());
}

std::string KVResourceManager::DialogSection(unsigned dialogId) const {
  return prefix_ + kDialogSection + Decimal(dialogId);
}

// Searches the language file, then the module from Initialization, then the library's own
// resources. The result is written back even when it is empty, and an empty entry is searched for
// again on the next call.
std::string KVResourceManager::GetResourceString(unsigned id) {
  const std::string section = prefix_ + kStringSection;
  const std::string key = Decimal(id);
  const std::string found = Read(section, key);
  if (!found.empty()) return found;
  const uint16_t language = kvp::GetResourceLanguage();
  std::u16string units;
  if (module_) units = module_->LoadString(id, language);
  if (units.empty()) {
    if (const auto own = kvp::res::OwnResources()) units = own->LoadString(id, language);
  }
  const std::string text = StringText(units);
  Write(section, key, text);
  return text;
}

void KVResourceManager::SetDialogLanguage(HWND hWnd, unsigned dialogId) {
  if (!kvp::IsWindow(hWnd)) return;
  const std::string section = DialogSection(dialogId);
  const std::string found = Read(section, kTitleKey);
  if (!found.empty()) {
    kvp::SetWindowText(hWnd, found);
    return;
  }
  const std::string current = KV::found::CutNarrowText(kvp::GetWindowText(hWnd), kMaxText);
  Write(section, kTitleKey, current);
  // The title is set to the cut text, so the window shows the same caption that was just stored.
  kvp::SetWindowText(hWnd, current);
}

void KVResourceManager::SetDialogItemLanguage(HWND hWnd, unsigned dialogId, unsigned controlId) {
  HWND control = kvp::GetDlgItem(hWnd, static_cast<int32_t>(controlId));
  if (control == nullptr) return;
  const std::string section = DialogSection(dialogId);
  const std::string key = Decimal(controlId);
  const std::string found = Read(section, key);
  if (!found.empty()) {
    kvp::SetWindowText(control, found);
    return;
  }
  // The control keeps its own text this time; later calls find the stored one.
  Write(section, key, KV::found::CutNarrowText(kvp::GetWindowText(control), kMaxText));
}

// Entries are keyed by control id and position, so control 1005 with three items uses "1005_0" to
// "1005_2".
void KVResourceManager::SetDialogComboBoxTextLanguage(HWND hWnd, unsigned dialogId,
                                                      unsigned controlId) {
  HWND combo = kvp::GetDlgItem(hWnd, static_cast<int32_t>(controlId));
  if (combo == nullptr) return;
  const std::string section = DialogSection(dialogId);
  // Taken before the box is emptied, because both loops need the original number of items.
  const LRESULT count = kvp::SendMessage(combo, CB_GETCOUNT, 0, 0);
  bool anyFound = false;
  for (LRESULT i = 0; i < count; ++i) {
    const std::string found = Read(section, Decimal(controlId) + "_" + kvp::FormatInt(i));
    if (found.empty()) continue;
    // The box is emptied only at the first stored entry, so one with no entries keeps its items.
    // After that it holds just the stored ones: with entries 0 and 2 of three present, it ends up
    // with two items.
    if (!anyFound) kvp::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    anyFound = true;
    kvp::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.c_str()));
  }
  if (anyFound) return;
  for (LRESULT i = 0; i < count; ++i) {
    // The message answers with a negative value on error, which the test below treats like an
    // empty item.
    const LRESULT length = kvp::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string entry;
    if (length > 0) {
      // One byte more than the length, for the terminator that CB_GETLBTEXT also copies.
      std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
      kvp::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
      entry = buffer.data();
    }
    Write(section, Decimal(controlId) + "_" + kvp::FormatInt(i), entry);
  }
}

void KVResourceManager::SetMenuLanguage(HMENU hMenu, unsigned menuId) { InitMenu(hMenu, menuId, "1"); }

// Handles one menu level and calls itself for submenus, with baseKey carrying the path of
// positions so far.
void KVResourceManager::InitMenu(HMENU hMenu, unsigned menuId, const std::string& baseKey) {
  // Submenus nest at most as deep as a menu template may; a menu that holds itself ends there.
  if (Depth(baseKey) > static_cast<size_t>(kvp::res::kMaxMenuDepth)) return;
  const std::string section = prefix_ + kMenuSection + Decimal(menuId);
  for (int32_t p = 0; p < kvp::GetMenuItemCount(hMenu); ++p) {
    const UINT id = kvp::GetMenuItemID(hMenu, p);
    if (id == 0) continue;
    const std::string text = kvp::GetMenuString(hMenu, static_cast<UINT>(p), MF_BYPOSITION);
    if (id != kSubMenuId) {
      const std::string key = Decimal(id);
      const std::string found = Read(section, key);
      if (!found.empty()) {
        // Addressed by position, as are the submenus below, which have no command id. The percent
        // sign from the file becomes the tab that sets off the shortcut.
        kvp::ModifyMenu(hMenu, static_cast<UINT>(p), MF_BYPOSITION | MF_STRING, id,
                        KV::found::ReplaceChar(found, '%', '\t'));
      } else {
        Write(section, key, KV::found::ReplaceChar(KV::found::CutNarrowText(text, kMaxMenuText), '\t', '%'));
      }
      continue;
    }
    HMENU sub = kvp::GetSubMenu(hMenu, p);
    if (sub == nullptr) continue;
    const std::string key = baseKey + "_" + kvp::FormatInt(p);
    const std::string found = Read(section, key);
    if (!found.empty()) {
      // Passing the same submenu handle back keeps it attached while its caption changes.
      kvp::ModifyMenu(hMenu, static_cast<UINT>(p), MF_BYPOSITION | MF_POPUP, reinterpret_cast<uintptr_t>(sub),
                      found);
    } else {
      Write(section, key, KV::found::CutNarrowText(text, kMaxMenuText));
    }
    // Runs whether or not the caption was found, so the items below are translated or recorded
    // either way.
    InitMenu(sub, menuId, key);
  }
}

namespace KV {

// Built on the first call, so other static objects can use it during start-up. The language runs
// that construction once even if threads race for it, but the methods themselves take no lock.
KVResourceManager& GetResourceManager() {
  static KVResourceManager manager;
  return manager;
}

}  // namespace KV
