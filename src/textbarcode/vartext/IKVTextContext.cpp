/*
 * Hands the exported context's setters to the CKVTextContext it owns, with WideArg adapting the
 * character pointers to the string parameters. Text entities reach that object through GetImpl.
 */
#include "textbarcode/vartext/IKVTextContext.h"

#include "textbarcode/KVWideText.h"
#include "textbarcode/vartext/CKVTextContext.h"

using KV::tb::WideArg;

IKVTextContext::IKVTextContext() : impl_(std::make_unique<CKVTextContext>()) {}
// The implementation type is complete here, as the unique_ptr member needs for its deletion.
IKVTextContext::~IKVTextContext() = default;
void IKVTextContext::SetCommonText(const char16_t* text) { impl_->SetCommonText(WideArg(text)); }
void IKVTextContext::SetSerialNum(const char16_t* prefix, const char16_t* number,
                                  const char16_t* suffix, int step) {
  impl_->SetSerialNum(WideArg(prefix), WideArg(number), WideArg(suffix), step);
}
void IKVTextContext::SetTimeFormat(const char16_t* format) {
  impl_->SetTimeFormat(WideArg(format));
}
void IKVTextContext::SetReplaceText(const std::vector<std::u16string>& entries) {
  impl_->SetReplaceText(entries);
}
void IKVTextContext::SetDxfText(const char16_t* text) { impl_->SetDxfText(WideArg(text)); }
