/*
 * Forwards the public stream calls to the CKVStream that each object creates and owns, which holds
 * the file handle, version and error state.
 */
#include "foundation/stream/IKVStream.h"

#include "foundation/stream/CKVStream.h"

IKVStream::IKVStream() : impl_(std::make_unique<CKVStream>()) {}
// Defined here because unique_ptr needs the complete CKVStream to delete it.
IKVStream::~IKVStream() = default;
bool IKVStream::Open(const char* path, const char* mode) { return impl_->Open(path, mode); }
void IKVStream::Close() { impl_->Close(); }
bool IKVStream::Write(const void* buffer, long n) { return impl_->Write(buffer, n); }
bool IKVStream::Read(void* buffer, long n) { return impl_->Read(buffer, n); }
short IKVStream::GetVersion() { return impl_->GetVersion(); }
FILE* IKVStream::GetHandle() { return impl_->GetHandle(); }
long long IKVStream::GetRemaining() { return impl_->GetRemaining(); }
bool IKVStream::GetIsError() { return impl_->GetIsError(); }
