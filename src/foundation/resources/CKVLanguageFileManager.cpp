/*
 * Walks the menus, dialogs and string tables of a module in one language and hands their texts to
 * Emit. Emit either writes a text to the language file or, in modify mode, stores it in a list
 * beside the file's current value. SetLanguageFileManagerParam has to come first, since it
 * supplies the paths, prefix and language. CreateLanguageFile loads, writes and unloads in one
 * call, while BeginModifyResource fills the lists that the getters copy out.
 */
#include "foundation/resources/CKVLanguageFileManager.h"

#include "foundation/resources/KVLanguageText.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResStringBlock.h"
#include "platform/res/KVResourceModule.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"
#include "platform/win/KVMenus.h"

namespace {

const char kStringSection[] = "_ResourceString";
const char kDialogSection[] = "_Dialog_";
const char kMenuSection[] = "_Menu_";
const char kTitleKey[] = "title";
// Stands for "no id" on captions and submenus. It is also what GetMenuItemID returns for an item
// that opens a submenu, so WalkMenu compares against it.
constexpr uint32_t kNoId = 0xFFFFFFFFu;
constexpr size_t kMaxStringUnits = 255;
constexpr size_t kMaxMenuText = 31;
constexpr size_t kReadBuffer = 255;

std::string Decimal(uint32_t value) { return kvp::FormatInt(static_cast<int32_t>(value)); }

// The underscores in a menu key give its nesting level: "1" is level 0 and "1_2_0" is level 2.
size_t Depth(const std::string& key) {
  size_t n = 0;
  for (char c : key) n += c == '_' ? 1 : 0;
  return n;
}

}  // namespace

CKVLanguageFileManager::CKVLanguageFileManager() = default;
CKVLanguageFileManager::~CKVLanguageFileManager() = default;

void CKVLanguageFileManager::SetLanguageFileManagerParam(const std::string& prefix,
                                                         const std::string& modulePath,
                                                         const std::string& languageFilePath,
                                                         bool english) {
  prefix_ = prefix;
  modulePath_ = modulePath;
  languageFilePath_ = languageFilePath;
  english_ = english;
}

bool CKVLanguageFileManager::Load() {
  module_ = kvp::res::ResourceModule::LoadFile(kvp::NarrowToUtf8(modulePath_));
  return module_ != nullptr;
}

bool CKVLanguageFileManager::CreateLanguageFile() {
  if (!Load()) return false;
  // Cleared here too, so that Emit writes to the file even when an earlier BeginModifyResource was
  // not ended.
  modifyMode_ = false;
  WalkModule();
  module_.reset();
  return true;
}

void CKVLanguageFileManager::BeginModifyResource() {
  if (!Load()) return;
  strings_.clear();
  dialogs_.clear();
  menus_.clear();
  modifyMode_ = true;
  WalkModule();
}

void CKVLanguageFileManager::EndModifyResource() {
  modifyMode_ = false;
  // The collected lists are left alone, so the getters still work after this call.
  module_.reset();
}

bool CKVLanguageFileManager::GetStringTableResource(std::vector<ItemData>& items) const {
  items = strings_;
  return true;
}

bool CKVLanguageFileManager::GetDialogResource(std::vector<ItemData>& items) const {
  items = dialogs_;
  return true;
}

bool CKVLanguageFileManager::GetMenuResource(std::vector<ItemData>& items) const {
  items = menus_;
  return true;
}

void CKVLanguageFileManager::WalkModule() {
  const uint16_t language = english_ ? kvp::res::kLangEnglishUS : kvp::res::kLangChinesePRC;
  for (const kvp::res::ResName& type : module_->Types()) {
    if (!type.isId) continue;
    for (const kvp::res::ResourceRef& ref : module_->Resources()) {
      // Only an exact language match counts, with no fallback to another language. Resources named
      // by a string are skipped because the sections and ids are built from numbers.
      if (ref.type != type || ref.language != language || !ref.name.isId) continue;
      switch (type.id) {
        case kvp::res::kTypeMenu: WriteMenu(ref); break;
        case kvp::res::kTypeDialog: WriteDialog(ref); break;
        case kvp::res::kTypeString: WriteStringTable(ref); break;
        default: break;
      }
    }
  }
}

// When writing, the file's present value is not consulted and list and id go unused. In modify
// mode the file is only read.
void CKVLanguageFileManager::Emit(std::vector<ItemData>& list, uint32_t id, const std::string& section,
                                  const std::string& key, const std::string& text) {
  if (!modifyMode_) {
    KV::KVWriteProfileString(languageFilePath_.c_str(), section.c_str(), key.c_str(), text.c_str());
    return;
  }
  std::vector<char> buffer(kReadBuffer + 1, '\0');
  KV::KVGetProfileStringEx(languageFilePath_.c_str(), section.c_str(), key.c_str(), "", buffer.data(),
                           buffer.size());
  list.push_back(ItemData{id, section, key, std::string(buffer.data()), text});
}

void CKVLanguageFileManager::WriteStringTable(const kvp::res::ResourceRef& ref) {
  kvp::res::StringBlock block;
  // A damaged block is skipped; the rest of the module is still written.
  if (ref.name.id == 0 || !kvp::res::ParseStringBlock(module_->Data(ref), ref.size, block)) return;
  // Windows keeps strings in blocks of 16, and block n starts at id (n - 1) * 16. Entry 3 of block
  // 5 is therefore string 64 + 3 = 67, and a block numbered 0 cannot exist.
  const uint32_t first = kvp::res::FirstIdOfBlock(ref.name.id);
  const std::string section = prefix_ + kStringSection;
  for (size_t i = 0; i < block.size(); ++i) {
    if (block[i].empty()) continue;
    std::string text = kvp::Utf16ToNarrow(block[i].substr(0, kMaxStringUnits));
    // A value in the language file takes a single line, so the text ends at its first line feed.
    // One that starts with a line feed becomes empty and is dropped.
    const size_t lineFeed = text.find('\n');
    if (lineFeed != std::string::npos) text.resize(lineFeed);
    if (text.empty()) continue;
    const uint32_t id = first + static_cast<uint32_t>(i);
    Emit(strings_, id, section, Decimal(id), text);
  }
}

void CKVLanguageFileManager::WriteDialog(const kvp::res::ResourceRef& ref) {
  kvp::res::DialogTemplate dialog;
  if (!kvp::res::ParseDialogTemplate(module_->Data(ref), ref.size, dialog)) return;
  const std::string section = prefix_ + kDialogSection + Decimal(ref.name.id);
  // The caption is emitted even when it is empty, unlike the control texts below.
  Emit(dialogs_, kNoId, section, kTitleKey, kvp::Utf16ToNarrow(dialog.title));
  // Controls without an id of their own carry all bits set, 16 bits wide in a classic template and
  // 32 in an extended one. They would share one key, so they are left out.
  const uint32_t noControl = dialog.extended ? kNoId : 0xFFFFu;
  for (const kvp::res::DialogItem& item : dialog.items) {
    if (item.title.isId || item.title.text.empty() || item.id == noControl) continue;
    Emit(dialogs_, item.id, section, Decimal(item.id), kvp::Utf16ToNarrow(item.title.text));
  }
}

void CKVLanguageFileManager::WriteMenu(const kvp::res::ResourceRef& ref) {
  kvp::res::MenuTemplate menuTemplate;
  if (!kvp::res::ParseMenuTemplate(module_->Data(ref), ref.size, menuTemplate)) return;
  // Building a real menu lets WalkMenu ask the same questions as KVResourceManager::InitMenu, so
  // both arrive at the same keys. The menu exists only for the walk and is destroyed here.
  HMENU menu = kvp::LoadMenuIndirect(menuTemplate);
  WalkMenu(menu, prefix_ + kMenuSection + Decimal(ref.name.id), "1");
  kvp::DestroyMenu(menu);
}

// Commands are keyed by id, submenus by their path of positions. The submenu at position 2 of the
// top level gets "1_2", and one at position 0 inside it "1_2_0".
void CKVLanguageFileManager::WalkMenu(HMENU menu, const std::string& section, const std::string& baseKey) {
  if (Depth(baseKey) > static_cast<size_t>(kvp::res::kMaxMenuDepth)) return;
  for (int32_t p = 0; p < kvp::GetMenuItemCount(menu); ++p) {
    const UINT id = kvp::GetMenuItemID(menu, p);
    // Separators have id 0. They are skipped but still count as positions, which the submenu keys
    // depend on.
    if (id == 0) continue;
    const std::string text =
        KV::found::CutNarrowText(kvp::GetMenuString(menu, static_cast<UINT>(p), MF_BYPOSITION), kMaxMenuText);
    if (id != kNoId) {
      // The tab before a shortcut is stored as a percent sign, so "Open\tCtrl+O" becomes
      // "Open%Ctrl+O"; KVResourceManager turns it back when it applies the text.
      Emit(menus_, id, section, Decimal(id), KV::found::ReplaceChar(text, '\t', '%'));
      continue;
    }
    HMENU sub = kvp::GetSubMenu(menu, p);
    if (sub == nullptr) continue;
    const std::string key = baseKey + "_" + kvp::FormatInt(p);
    Emit(menus_, kNoId, section, key, text);
    WalkMenu(sub, section, key);
  }
}
