#pragma once
// A raster picture placed in the drawing (a photograph or logo to engrave):
// the picture and its adjustments live in the entity's image manager; the
// entity holds the outline whose box is the rectangle the picture fills.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbImage;
class IKVImageManager;

class KV_API IKVDbImage : public IKVDbEntity {
 public:
  IKVDbImage();
  IKVDbImage(const IKVDbImage&) = delete;
  IKVDbImage& operator=(const IKVDbImage&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbImage();

  // The entity's own image manager; the host sets the adjustments on it.
  IKVImageManager* GetImageManager();
  // Loads a picture file by its extension; the outcome is not reported.
  void ReadFile(const char* path);
  // The box's closed rectangle becomes the outline.
  void SetBound(IKVBound& box);

  CKVDbImage* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbImage> impl_;
};
