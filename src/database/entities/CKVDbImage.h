/*
 * Declares an entity that pairs an image manager with the polyline outline that places the
 * picture. The entity owns both, and GetImageManager and GetOutline only lend them.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/curves/IKVGePolyline.h"
#include "image/manager/IKVImageManager.h"

/* Naming the class is enough here because the header uses it only as a reference; the source file
   includes the full definition. */
class CKVImageManager;

class CKVDbImage : public KV::db::CKVDbEntityCore {
 public:
  /* 180 divided by pi, used by Rotate to turn its radians into the manager's degrees. */
  static constexpr double kDegreesPerRadian = 57.29577951308232;

  CKVDbImage();
  void CopyFrom(const CKVDbImage& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  IKVBound* GetBound() const;
  IKVBound* GetArrayBound() const;
  IKVBound* GetExtendBound() const { return GetArrayBound(); }
  IKV3DBound* Get3DBound() const;
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(IKVBound* box) const;
  bool IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
              double tol) const;
  bool IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax, IKVBound* box) const;

  IKVImageManager* GetImageManager() { return manager_.get(); }
  void ReadFile(const char* path);
  void SetBound(IKVBound& box);
  IKVGePolyline* GetOutline() { return outline_.get(); }

 private:
  CKVImageManager& Manager() const;

  std::unique_ptr<IKVImageManager> manager_;
  /* Replaced as a whole by Read and SetBound, so a pointer from GetOutline should not be kept
     across those calls. */
  KV::db::Owned<IKVGePolyline> outline_;
};
