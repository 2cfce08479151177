/*
 * Forwards the entity's calls to the CKVDbGCode that impl_ owns and that gets a pointer back to
 * this object while both are still being built. The buffer flag, tool offset, work coordinate id
 * and element set go to that object directly; the property-page calls go one step further, to what
 * its Page() returns.
 */
#include "database/gcode/IKVDbGCode.h"

#include "database/gcode/CKVDbGCode.h"

IKVDbGCode::IKVDbGCode() : impl_(std::make_unique<CKVDbGCode>(this)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete CKVDbGCode to delete
// it.
IKVDbGCode::~IKVDbGCode() = default;

KV_DBENTITY_DEFINE(IKVDbGCode, KVDBGCODE, "IKVDbGCode");

bool IKVDbGCode::OutputToFile(void*) { return true; }
bool IKVDbGCode::GetIsInBuffer() { return impl_->GetIsInBuffer(); }
void IKVDbGCode::SetIsInBuffer(bool inBuffer) { impl_->SetIsInBuffer(inBuffer); }
void IKVDbGCode::SetExecToolOffset(KVGePoint offset) { impl_->SetExecToolOffset(offset); }
void IKVDbGCode::GetExecToolOffset(KVGePoint& offset) { offset = impl_->GetExecToolOffset(); }
void IKVDbGCode::SetWorkCoordOID(short id) { impl_->SetWorkCoordOID(id); }
short IKVDbGCode::GetWorkCoordOID() { return impl_->GetWorkCoordOID(); }

void IKVDbGCode::SetRefDocument(IKVDocument* document) { impl_->Page()->SetRefDocument(document); }
void IKVDbGCode::SetFoucs(IKVPropertyEditManager* manager) { impl_->Page()->SetFoucs(manager); }
void IKVDbGCode::LostFocus() { impl_->Page()->LostFocus(); }
void IKVDbGCode::UpdateData(bool save) { impl_->Page()->UpdateData(save); }
void IKVDbGCode::OnDataChange(long type, const char* page, const char* key, const char* value) {
  impl_->Page()->OnDataChange(type, page, key, value);
}
void IKVDbGCode::SetActivePage(const char* page) { impl_->Page()->SetActivePage(page); }

IKVGeGCodeSet* IKVDbGCode::GetGeCodeSet() { return impl_->GetGeCodeSet(); }
