#pragma once
// Map-to-pixel transform of one display: visible and fitted rectangles, the
// window frame, the zoom limits and the matrices of the OpenGL projection.
#include <cstdint>

#include "foundation/values/KVGeValueTypes.h"

// What a projection load hands to OpenGL: viewport, orthographic box and the
// model-view matrix.
struct KVGLProjection {
  int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height
  double ortho[6] = {0, 0, 0, 0, 0, 0};  // left, right, bottom, top, near, far
  double modelView[16] = {};
};

class CKVDisplayTransform {
 public:
  // Receives each projection load; the OpenGL display installs one while its
  // rendering context is current. None is installed for GDI drawing.
  using ProjectionLoader = void (*)(const KVGLProjection& projection, void* context);

  CKVDisplayTransform();

  void FromMapPoint(double x, double y, double z, double& sx, double& sy);
  void ToMapPoint(long sx, long sy, double& x, double& y, double& z);
  void GetFittedBounds(double& xmin, double& xmax, double& ymin, double& ymax);
  void SetVisibleBounds(double x1, double x2, double y1, double y2);
  void GetVisibleBounds(double& xmin, double& xmax, double& ymin, double& ymax) const;
  void SetDepth(double nearZ, double farZ);
  void GetDepth(double& nearZ, double& farZ) const;
  void SetOpenGLViewHeight(long height);
  long GetOpenGLViewHeight() const;
  void SetFrame(long left, long right, long top, long bottom);
  void GetFrame(long& left, long& right, long& top, long& bottom) const;
  void PutZoomResolution(double factor);
  double GetResolution();
  double ToPoints(double length);
  void GetTransformMatrix(double (&m)[16]) const;
  void SetTransformMatrix(const double (&m)[16]);
  void GetTransformMatrix2(double (&m)[16]) const;
  void SetTransformMatrix2(const double (&m)[16]);
  void Transform3DPoint(KVGe3DPoint* points, long count) const;

  void CalFittedBounds();
  void LoadGLProjection();
  KVGLProjection GetGLProjection();
  void SetProjectionLoader(ProjectionLoader loader, void* context);

 private:
  struct Rect {
    double xmin, ymin, xmax, ymax;
  };

  double FrameWidth() const { return static_cast<double>(right_) - left_; }
  double FrameHeight() const { return static_cast<double>(bottom_) - top_; }
  // A minimised window has no pixels to fit into.
  bool IsFrameEmpty() const { return FrameWidth() < 1.0 || FrameHeight() < 1.0; }
  void FitIfDirty() {
    if (dirty_) CalFittedBounds();
  }

  Rect data_{0.0, 0.0, 1000.0, 800.0};
  Rect visible_{-100.0, -100.0, 1100.0, 700.0};
  double near_ = -3000.0;
  double far_ = 3000.0;
  double model_[16];
  double second_[16];
  int32_t left_ = 0;
  int32_t right_ = 800;
  int32_t top_ = 0;
  int32_t bottom_ = 600;
  Rect fitted_{0.0, 0.0, 0.0, 0.0};
  bool dirty_ = true;
  int32_t glViewHeight_ = 0;
  double resolution_ = 1.0;

  double lastPixelX_ = 0.0;
  double lastPixelY_ = 0.0;
  double lastMapX_ = 0.0;
  double lastMapY_ = 0.0;
  ProjectionLoader loader_ = nullptr;
  void* loaderContext_ = nullptr;
};
