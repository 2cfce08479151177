#pragma once
// Every text the library shows, through the language file "language.ini"
// in the host executable's folder: a text missing from the file is taken
// from the resources and written into the file.
#include <memory>
#include <string>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace kvp::res {
class ResourceModule;
}

class KV_API KVResourceManager {
 public:
  KVResourceManager();
  virtual ~KVResourceManager();
  // Copies share the loaded module.
  KVResourceManager(const KVResourceManager& other);
  KVResourceManager& operator=(const KVResourceManager& other);

  bool Initialization(const std::string& prefix, const std::string& moduleName);
  bool UnInitialization();
  std::string GetResourceString(unsigned id);
  void SetDialogLanguage(HWND hWnd, unsigned dialogId);
  void SetDialogItemLanguage(HWND hWnd, unsigned dialogId, unsigned controlId);
  void SetDialogComboBoxTextLanguage(HWND hWnd, unsigned dialogId, unsigned controlId);
  void SetMenuLanguage(HMENU hMenu, unsigned menuId);

 private:
  void InitMenu(HMENU hMenu, unsigned menuId, const std::string& baseKey);
  std::string Read(const std::string& section, const std::string& key) const;
  void Write(const std::string& section, const std::string& key, const std::string& value) const;
  std::string DialogSection(unsigned dialogId) const;

  std::string languageFilePath_;
  std::string prefix_;
  std::shared_ptr<const kvp::res::ResourceModule> module_;
};

namespace KV {
// The one process-wide resource manager.
KV_API KVResourceManager& GetResourceManager();
}  // namespace KV
