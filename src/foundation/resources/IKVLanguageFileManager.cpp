/*
 * Passes the language file calls to an owned CKVLanguageFileManager without checks of its own. The
 * parameters must be set before CreateLanguageFile or BeginModifyResource, and the lists are meant
 * to be fetched after the latter.
 */
#include "foundation/resources/IKVLanguageFileManager.h"

#include "foundation/resources/CKVLanguageFileManager.h"

IKVLanguageFileManager::IKVLanguageFileManager() : impl_(std::make_unique<CKVLanguageFileManager>()) {}
// Defaulted here rather than in the header, because unique_ptr can delete the implementation only
// where its class is complete.
IKVLanguageFileManager::~IKVLanguageFileManager() = default;

void IKVLanguageFileManager::SetLanguageFileManagerParam(const std::string& prefix,
                                                         const std::string& modulePath,
                                                         const std::string& languageFilePath,
                                                         bool english) {
  impl_->SetLanguageFileManagerParam(prefix, modulePath, languageFilePath, english);
}
bool IKVLanguageFileManager::CreateLanguageFile() { return impl_->CreateLanguageFile(); }
void IKVLanguageFileManager::BeginModifyResource() { impl_->BeginModifyResource(); }
void IKVLanguageFileManager::EndModifyResource() { impl_->EndModifyResource(); }
bool IKVLanguageFileManager::GetStringTableResource(std::vector<ItemData>& items) {
  return impl_->GetStringTableResource(items);
}
bool IKVLanguageFileManager::GetDialogResource(std::vector<ItemData>& items) {
  return impl_->GetDialogResource(items);
}
bool IKVLanguageFileManager::GetMenuResource(std::vector<ItemData>& items) {
  return impl_->GetMenuResource(items);
}
// Only for an object created with new; the implementation and its lists go with it.
void IKVLanguageFileManager::Release() { delete this; }
