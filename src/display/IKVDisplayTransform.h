/*
 * Exported face of the map-to-pixel transform, holding nothing but an owning pointer to the
 * implementation. Clients call the forwarding methods, while code inside the library can take the
 * implementation itself for the projection calls that are not offered here. Because the
 * implementation type is only declared, its fields can change without changing the layout of this
 * class.
 */
#pragma once
// Map coordinates (y upwards) to window pixels (y downwards) for one display.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVDisplayTransform;

// One object stands for one display's mapping and is passed by pointer or reference, since copying
// is deleted.
class KV_API IKVDisplayTransform {
 public:
  IKVDisplayTransform();
  // Has to stay out of line: in this header the implementation is an incomplete type, which
  // unique_ptr cannot delete.
  virtual ~IKVDisplayTransform();
  IKVDisplayTransform(const IKVDisplayTransform&) = delete;
  IKVDisplayTransform& operator=(const IKVDisplayTransform&) = delete;

  void FromMapPoint(double x, double y, double z, double& sx, double& sy);
  void ToMapPoint(long sx, long sy, double& x, double& y, double& z);
  void GetFittedBounds(double& xmin, double& xmax, double& ymin, double& ymax);
  void SetVisibleBounds(double x1, double x2, double y1, double y2);
  void GetVisibleBounds(double& xmin, double& xmax, double& ymin, double& ymax);
  void SetDepth(double nearZ, double farZ);
  void GetDepth(double& nearZ, double& farZ);
  void SetOpenGLViewHeight(long height);
  long GetOpenGLViewHeight();
  void SetFrame(long left, long right, long top, long bottom);
  void GetFrame(long& left, long& right, long& top, long& bottom);
  void PutZoomResolution(double factor);
  double GetResolution();
  double ToPoints(double length);
  void GetTransformMatrix(double (&m)[16]);
  void SetTransformMatrix(double (&m)[16]);
  void GetTransformMatrix2(double (&m)[16]);
  void SetTransformMatrix2(double (&m)[16]);
  void Transform3DPoint(KVGe3DPoint* points, long count);

  // The pointer stays owned by this object and is valid only while it lives; callers must not
  // delete it.
  CKVDisplayTransform* GetImpl() { return impl_.get(); }

 private:
  // Set once by the constructor and not replaced afterwards, so it is not null during the object's
  // life.
  std::unique_ptr<CKVDisplayTransform> impl_;
};
