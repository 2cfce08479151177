/*
 * Passes each call of the exported class straight to the CKVCmdManager it owns, adding no checks
 * or state. Event calls go to the listener list of that object, and the rest to its methods of the
 * same name. Rules about null, ownership and repeated ids are therefore those of the
 * implementation.
 */
#include "document/command/IKVCmdManager.h"

#include "document/command/CKVCmdManager.h"

IKVCmdManager::IKVCmdManager() : impl_(std::make_unique<CKVCmdManager>()) {}
// Defined here, where CKVCmdManager is a complete type. Defaulted in the header, the unique_ptr
// would have to delete a type that is only declared there.
IKVCmdManager::~IKVCmdManager() = default;

void IKVCmdManager::Add(IKVCommand* command, long id) { impl_->Add(command, id); }
void IKVCmdManager::RemoveCommand(IKVCommand* command) { impl_->RemoveCommand(command); }
IKVCommand* IKVCmdManager::FindCommand(long id) { return impl_->FindCommand(id); }
IKVCommand* IKVCmdManager::FindCommandByName(const char* name, const char* category) {
  return impl_->FindCommandByName(name, category);
}
long IKVCmdManager::GetCount() { return impl_->GetCount(); }
void IKVCmdManager::PutCurrentTool(IKVTool* tool) { impl_->PutCurrentTool(tool); }
IKVTool* IKVCmdManager::GetRefCurrentTool() { return impl_->GetRefCurrentTool(); }
short IKVCmdManager::TranslateMsg(long context, unsigned long message, unsigned long wParam,
                                  long lParam) {
  return impl_->TranslateMsg(context, message, wParam, lParam);
}
void IKVCmdManager::AddEvent(IKVCmdManagerEvent* listener) { impl_->Listeners().Add(listener); }
bool IKVCmdManager::RemoveEvent(IKVCmdManagerEvent* listener) {
  return impl_->Listeners().Remove(listener);
}
bool IKVCmdManager::RemoveEventAt(long index) { return impl_->Listeners().RemoveAt(index); }
IKVCmdManagerEvent* IKVCmdManager::GetEventAt(long index) {
  return impl_->Listeners().GetAt(index);
}
long IKVCmdManager::GetEventCount() { return impl_->Listeners().GetCount(); }
void IKVCmdManager::RemoveAllEvent() { impl_->Listeners().RemoveAll(); }
// Reaches the listeners alone: the current tool does not see a message fired this way.
void IKVCmdManager::FireTranslateMsg(long context, unsigned long message, unsigned long wParam,
                                     long lParam, short& result) {
  impl_->FireTranslateMsg(context, message, wParam, lParam, result);
}
