/*
 * Supplies the default bodies of the property window interface, so a derived window overrides just
 * the operations it supports. Nothing is stored here: what the setters and Add calls receive is
 * dropped, and the getters answer the same whatever came before. The two calls that copy text out
 * share one helper, which leaves a terminated empty text in the caller's buffer.
 */
#include "database/property/IKVPropertyEditManager.h"

namespace {
// A copy-out call that copies nothing still hands back an empty text.
void ClearOut(char* out, short size) {
  // The size is tested as well as the pointer, because with size 0 not even the terminator fits; a
  // negative size is turned away too. With size 16 just out[0] is written and the other 15
  // characters keep their old content.
  if (out != nullptr && size > 0) out[0] = '\0';
}
}  // namespace

IKVPropertyEditManager::~IKVPropertyEditManager() = default;
// Does not delete the object, unlike a Release that ends in delete this.
void IKVPropertyEditManager::Release() {}
void IKVPropertyEditManager::Show(bool) {}
long IKVPropertyEditManager::Create(long, long, long, unsigned int, unsigned long) { return 0; }
void IKVPropertyEditManager::SetDefaultPropertyEdit() {}
IKVPropertyEdit* IKVPropertyEditManager::GetDefaultPropertyEdit() { return nullptr; }
void IKVPropertyEditManager::SetPropertyEdit(IKVPropertyEdit*) {}
// Stays null even after SetPropertyEdit, so callers have to test the result.
IKVPropertyEdit* IKVPropertyEditManager::GetPropertyEdit() { return nullptr; }
void IKVPropertyEditManager::SetActivePage(const char*) {}
short IKVPropertyEditManager::GetActivePage(char* out, short size) {
  ClearOut(out, size);
  return 0;
}
short IKVPropertyEditManager::AddDialog(long, unsigned int, const char*, const char*, bool) {
  return 0;
}
short IKVPropertyEditManager::AddPage(const char*, const char*) { return 0; }
short IKVPropertyEditManager::AddTitle(const char*, const char*) { return 0; }
short IKVPropertyEditManager::AddStringValue(const char*, const char*, const char*,
                                             const char*) {
  return 0;
}
short IKVPropertyEditManager::AddCheck(const char*, const char*, const char*, bool) { return 0; }
short IKVPropertyEditManager::AddList(const char*, const char*, const char*, const char**, long,
                                      const char*) {
  return 0;
}
short IKVPropertyEditManager::AddMultiString(const char*, const char*, const char*,
                                             const char*) {
  return 0;
}
short IKVPropertyEditManager::AddColor(const char*, const char*, unsigned long, bool) {
  return 0;
}
short IKVPropertyEditManager::AddColorList(const char*, const char*, const char*,
                                           unsigned long*, long, long) {
  return 0;
}
short IKVPropertyEditManager::AddButton(const char*, const char*, const char*, const char*) {
  return 0;
}
short IKVPropertyEditManager::GetAttribValue(const char*, const char*, char* out, short size) {
  ClearOut(out, size);
  return 0;
}
void IKVPropertyEditManager::SetAttribValue(const char*, const char*, const char*) {}
void IKVPropertyEditManager::SetActiveAttrib(const char*, const char*) {}
void IKVPropertyEditManager::DeleteAttribValue(const char*, const char*) {}
void IKVPropertyEditManager::DeleteAttribPage(const char*) {}
void IKVPropertyEditManager::DeleteAllAttrib(const char*) {}
void IKVPropertyEditManager::DeleteAllPage() {}
// Stays true after PutIsEnable(false); a window that can be disabled overrides both.
bool IKVPropertyEditManager::GetIsEnable() { return true; }
void IKVPropertyEditManager::PutIsEnable(bool) {}
