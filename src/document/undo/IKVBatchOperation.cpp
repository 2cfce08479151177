/*
 * Passes the batch's own calls to its implementation, which owns the added operations.
 */
#include "document/undo/IKVBatchOperation.h"

#include "document/undo/CKVBatchOperation.h"

KV_DEFINE_OPERATION_FACADE(IKVBatchOperation, CKVBatchOperation)

void IKVBatchOperation::Add(IKVOperation* op) { impl_->Add(op); }
long IKVBatchOperation::GetCount() { return impl_->GetCount(); }
