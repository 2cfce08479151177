/*
 * Forwards the image calls to the CKVDbImage made in the constructor, whose full type the
 * destructor needs to delete it.
 */
#include "database/entities/IKVDbImage.h"

#include "database/entities/CKVDbImage.h"

IKVDbImage::IKVDbImage() : impl_(std::make_unique<CKVDbImage>()) {}
IKVDbImage::~IKVDbImage() = default;

KV_DBENTITY_DEFINE(IKVDbImage, KVDBIMAGE, "IKVDbImage");

IKVImageManager* IKVDbImage::GetImageManager() { return impl_->GetImageManager(); }
void IKVDbImage::ReadFile(const char* path) { impl_->ReadFile(path); }
void IKVDbImage::SetBound(IKVBound& box) { impl_->SetBound(box); }
