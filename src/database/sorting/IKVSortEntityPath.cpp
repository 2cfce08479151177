/*
 * Passes options and sorts to a sorter behind a pointer; options persist there between sorts.
 */
#include "database/sorting/IKVSortEntityPath.h"

#include "database/sorting/CKVSortEntityPath.h"

IKVSortEntityPath::IKVSortEntityPath() : impl_(std::make_unique<CKVSortEntityPath>()) {}
// Defaulted here because unique_ptr can delete CKVSortEntityPath just where the type is complete.
IKVSortEntityPath::~IKVSortEntityPath() = default;

// Requires an object made with new, which must not be used afterwards.
void IKVSortEntityPath::Release() { delete this; }
void IKVSortEntityPath::PutXYFirstFlag(short flag) { impl_->PutXYFirstFlag(flag); }
void IKVSortEntityPath::PutStartPosFlag(short flag) { impl_->PutStartPosFlag(flag); }
void IKVSortEntityPath::PutRunSDir(bool serpentine) { impl_->PutRunSDir(serpentine); }
void IKVSortEntityPath::PutFirstInner(bool innerFirst) { impl_->PutFirstInner(innerFirst); }
void IKVSortEntityPath::PutBlockLength(double length) { impl_->PutBlockLength(length); }
void IKVSortEntityPath::SortEntityData(const std::vector<IKVDbEntity*>& entities,
                                       std::vector<long>& order) {
  impl_->SortEntityData(entities, order);
}
