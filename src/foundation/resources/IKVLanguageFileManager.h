#pragma once
// Writes a language file from the menus, dialogs and string tables of a
// module file (the library itself or a Windows program file), or collects
// those texts with the file's current values for an editor.
#include <memory>
#include <string>
#include <vector>

#include "foundation/resources/KVItemData.h"
#include "platform/KVExport.h"

class CKVLanguageFileManager;

class KV_API IKVLanguageFileManager {
 public:
  IKVLanguageFileManager();
  virtual ~IKVLanguageFileManager();
  IKVLanguageFileManager(const IKVLanguageFileManager&) = delete;
  IKVLanguageFileManager& operator=(const IKVLanguageFileManager&) = delete;

  void SetLanguageFileManagerParam(const std::string& prefix, const std::string& modulePath,
                                   const std::string& languageFilePath, bool english);
  bool CreateLanguageFile();
  void BeginModifyResource();
  void EndModifyResource();
  bool GetStringTableResource(std::vector<ItemData>& items);
  bool GetDialogResource(std::vector<ItemData>& items);
  bool GetMenuResource(std::vector<ItemData>& items);
  void Release();

 private:
  std::unique_ptr<CKVLanguageFileManager> impl_;
};
