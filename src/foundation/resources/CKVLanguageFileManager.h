/*
 * Holds the state of a pass over a module's texts: the parameters, the loaded module and the
 * collected lists. The private writers all end in Emit, where modifyMode_ decides between file and
 * list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/resources/KVItemData.h"
#include "platform/KVWinTypes.h"

namespace kvp::res {
// Declarations are enough here, because the header uses these types only through a shared_ptr and
// references.
class ResourceModule;
struct ResourceRef;
}  // namespace kvp::res

class CKVLanguageFileManager {
 public:
  CKVLanguageFileManager();
  virtual ~CKVLanguageFileManager();

  void SetLanguageFileManagerParam(const std::string& prefix, const std::string& modulePath,
                                   const std::string& languageFilePath, bool english);
  bool CreateLanguageFile();
  void BeginModifyResource();
  void EndModifyResource();
  bool GetStringTableResource(std::vector<ItemData>& items) const;
  bool GetDialogResource(std::vector<ItemData>& items) const;
  bool GetMenuResource(std::vector<ItemData>& items) const;

 private:
  bool Load();
  void WalkModule();
  void WriteStringTable(const kvp::res::ResourceRef& ref);
  void WriteDialog(const kvp::res::ResourceRef& ref);
  void WriteMenu(const kvp::res::ResourceRef& ref);
  void WalkMenu(HMENU menu, const std::string& section, const std::string& baseKey);
  void Emit(std::vector<ItemData>& list, uint32_t id, const std::string& section,
            const std::string& key, const std::string& text);

  std::string prefix_;
  std::string modulePath_;
  // Null outside a pass: CreateLanguageFile drops it when done, while after BeginModifyResource it
  // stays until EndModifyResource.
  std::shared_ptr<const kvp::res::ResourceModule> module_;
  std::string languageFilePath_;
  bool english_ = false;
  bool modifyMode_ = false;
  // These lists grow only in modify mode and are emptied when the next BeginModifyResource has
  // loaded its module.
  std::vector<ItemData> strings_;
  std::vector<ItemData> dialogs_;
  std::vector<ItemData> menus_;
};
