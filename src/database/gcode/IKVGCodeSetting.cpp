/*
 * Owns an attribute list and a number. SetAttribute(nullptr) takes the list away, and the code
 * allows for that: CopyFrom passes the null on, GetAttribute returns it, and Write puts an empty
 * list in its place because Read expects a list record there.
 */
#include "database/gcode/IKVGCodeSetting.h"

#include "database/base/KVDbBase.h"
#include "database/gcode/CKVGCodeElementCore.h"
#include "foundation/attributes/IKVAttribute.h"

// Record: group byte, the attribute list's record, i32 number, tail.
class CKVGCodeSetting : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeSetting& other) {
    group_ = other.group_;
    number_ = other.number_;
    // Each element releases the list it holds, so the copy needs one of its own and must not share
    // the pointer.
    attribute_.reset(other.attribute_ ? other.attribute_->Clone() : nullptr);
  }

  // An element whose list was taken away writes an empty list.
  bool Write(IKVStream* s) const {
    const IKVAttribute empty;
    const IKVAttribute& list = attribute_ ? *attribute_ : empty;
    return WriteGroup(s) && list.Write(s) && KV::Put(s, number_) && WriteTail(s);
  }

  bool Read(IKVStream* s) {
    KVGEGCODEGROUPTYPE group = KVGCODEGROUPNONE;
    KV::db::Owned<IKVAttribute> list(new IKVAttribute());
    int32_t number = 0;
    if (!ReadGroup(s, group) || !list->Read(s) || !KV::Get(s, number) || !ReadTail(s))
      return false;
    group_ = group;
    number_ = number;
    // The list held before is released here, so a pointer obtained earlier from GetAttribute ends
    // with a successful read.
    attribute_ = std::move(list);
    return true;
  }

  KV::db::Owned<IKVAttribute> attribute_{new IKVAttribute()};
  int32_t number_ = 0;
};

IKVGCodeSetting::IKVGCodeSetting() : impl_(std::make_unique<CKVGCodeSetting>()) {}
IKVGCodeSetting::~IKVGCodeSetting() = default;

KV_GEGCODE_DEFINE(IKVGCodeSetting, KVGCODESETTING);

void IKVGCodeSetting::SetAttribute(IKVAttribute* attribute) {
  // Ownership passes to the element. The test keeps reset from releasing the very list it is to
  // hold when a caller hands back GetAttribute's pointer.
  if (attribute != impl_->attribute_.get()) impl_->attribute_.reset(attribute);
}

IKVAttribute* IKVGCodeSetting::GetAttribute() { return impl_->attribute_.get(); }
void IKVGCodeSetting::SetAttribNumber(long number) { impl_->number_ = KV::db::ClampToInt32(number); }
long IKVGCodeSetting::GetAttribNumber() { return impl_->number_; }
