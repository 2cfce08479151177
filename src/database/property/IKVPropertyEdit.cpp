/*
 * Gives each page operation an empty body, so a derived page overrides just the ones it needs.
 */
#include "database/property/IKVPropertyEdit.h"

IKVPropertyEdit::~IKVPropertyEdit() = default;
void IKVPropertyEdit::SetRefDocument(IKVDocument*) {}
void IKVPropertyEdit::SetFoucs(IKVPropertyEditManager*) {}
void IKVPropertyEdit::LostFocus() {}
void IKVPropertyEdit::UpdateData(bool) {}
void IKVPropertyEdit::OnDataChange(long, const char*, const char*, const char*) {}
void IKVPropertyEdit::SetActivePage(const char*) {}
