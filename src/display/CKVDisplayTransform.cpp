/*
 * Converts between map coordinates and window pixels and builds the matching OpenGL projection.
 * The requested rectangle visible_ is widened to the frame's proportions as fitted_, and
 * conversions work on fitted_. Changes to the frame or the rectangle set dirty_, refit and hand
 * the projection to the loader; queries that need fitted_ call FitIfDirty first. While the frame
 * is empty nothing is fitted and the last results stay in use.
 */
#include "display/CKVDisplayTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
// The divisor is the frame width times 25.4 / 72, so a width of 72 refuses spans above 25.4 * 1e28
// = 2.54e29.
constexpr double kRefusedSpan = 1e28;       // visible width per frame point
constexpr double kZoomOutPixels = 0.5;      // data rectangle's larger side
constexpr double kZoomInSize = 1e-8;        // visible rectangle's larger side

void LoadIdentity(double (&m)[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Values such as 3000000000, possible where long has 64 bits, end at 2147483647 instead of
// wrapping.
int32_t ClampToInt32(long value) {
  return static_cast<int32_t>(std::clamp<long>(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
}

}  // namespace

CKVDisplayTransform::CKVDisplayTransform() {
  LoadIdentity(model_);
  LoadIdentity(second_);
  CalFittedBounds();
  dirty_ = true;
}

void CKVDisplayTransform::FromMapPoint(double x, double y, double /*z*/, double& sx, double& sy) {
  FitIfDirty();
  const double fwMap = std::fabs(fitted_.xmax - fitted_.xmin);
  const double fhMap = std::fabs(fitted_.ymax - fitted_.ymin);
  // A minimised window or an unfitted rectangle converts nothing: the last pixel stays.
  if (!IsFrameEmpty() && fwMap > 0.0 && fhMap > 0.0) {
    // With FrameWidth() 200, fitted x from 0 to 100 and left_ 10, x = 25 gives 200 * 25 / 100 + 10
    // = 60.
    lastPixelX_ = FrameWidth() * (x - fitted_.xmin) / fwMap + left_;
    // Pixel rows grow downwards while map y grows upwards, hence the distance from ymax.
    lastPixelY_ = FrameHeight() * (fitted_.ymax - y) / fhMap + top_;
  }
  sx = lastPixelX_;
  sy = lastPixelY_;
}

void CKVDisplayTransform::ToMapPoint(long sx, long sy, double& x, double& y, double& z) {
  FitIfDirty();
  // A minimised window has no pixel size: the last map point stays.
  if (!IsFrameEmpty()) {
    // The inverse of FromMapPoint: in its example pixel 60 gives (60 - 10) * 100 / 200 + 0 = 25.
    lastMapX_ = (static_cast<double>(sx) - left_) * std::fabs(fitted_.xmax - fitted_.xmin) /
                    FrameWidth() +
                fitted_.xmin;
    lastMapY_ = (static_cast<double>(bottom_) - static_cast<double>(sy)) *
                    std::fabs(fitted_.ymax - fitted_.ymin) / FrameHeight() +
                fitted_.ymin;
  }
  x = lastMapX_;
  y = lastMapY_;
  z = 0.0;
}

void CKVDisplayTransform::GetFittedBounds(double& xmin, double& xmax, double& ymin,
                                          double& ymax) {
  FitIfDirty();
  xmin = fitted_.xmin;
  xmax = fitted_.xmax;
  ymin = fitted_.ymin;
  ymax = fitted_.ymax;
}

void CKVDisplayTransform::SetVisibleBounds(double x1, double x2, double y1, double y2) {
  dirty_ = true;
  // Kept for the zoom limits below, which undo the request after it has been put in place.
  const Rect previous = visible_;
  const bool frameEmpty = IsFrameEmpty();
  // Too wide either way round (a request with its corners swapped included).
  if (!frameEmpty &&
      std::fabs(x2 - x1) / (FrameWidth() * kMillimetresPerInch / kPointsPerInch) > kRefusedSpan)
    return;
  // Sides that are no finite numbers (a damaged file, an overflow) are refused like too wide ones.
  if (!std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) return;
  visible_ = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  // On a minimised window the request is kept as it is and fitted once the window has pixels.
  if (!frameEmpty) {
    // ToPoints measures with fitted_, so the new rectangle is fitted before the check. A data side
    // of 400 in a fitted width of 1000000 on 1000 pixels is 0.4 pixels, below 0.5, and the request
    // is undone.
    CalFittedBounds();
    const double dataSide = std::max(data_.xmax - data_.xmin, data_.ymax - data_.ymin);
    if (ToPoints(dataSide) < kZoomOutPixels) {
      visible_ = previous;
      dirty_ = true;
      CalFittedBounds();
    }
  }
  // The zoom-in limit needs no pixels: a request made while minimised keeps it too.
  if (std::max(visible_.xmax - visible_.xmin, visible_.ymax - visible_.ymin) < kZoomInSize) {
    visible_ = previous;
    // On an empty frame the fit returns without clearing the flag, so the restored rectangle is
    // fitted later.
    dirty_ = true;
    CalFittedBounds();
  }
  LoadGLProjection();
}

void CKVDisplayTransform::GetVisibleBounds(double& xmin, double& xmax, double& ymin,
                                           double& ymax) const {
  xmin = visible_.xmin;
  xmax = visible_.xmax;
  ymin = visible_.ymin;
  ymax = visible_.ymax;
}

void CKVDisplayTransform::SetDepth(double nearZ, double farZ) {
  near_ = nearZ;
  far_ = farZ;
  LoadGLProjection();
}

void CKVDisplayTransform::GetDepth(double& nearZ, double& farZ) const {
  nearZ = near_;
  farZ = far_;
}

void CKVDisplayTransform::SetOpenGLViewHeight(long height) {
  glViewHeight_ = ClampToInt32(height);
  LoadGLProjection();
}

long CKVDisplayTransform::GetOpenGLViewHeight() const { return glViewHeight_; }

void CKVDisplayTransform::SetFrame(long left, long right, long top, long bottom) {
  // Edges may come in either order. visible_ is untouched, so a resize refits the same requested
  // rectangle.
  left_ = ClampToInt32(std::min(left, right));
  right_ = ClampToInt32(std::max(left, right));
  top_ = ClampToInt32(std::min(top, bottom));
  bottom_ = ClampToInt32(std::max(top, bottom));
  dirty_ = true;
  CalFittedBounds();
  LoadGLProjection();
}

void CKVDisplayTransform::GetFrame(long& left, long& right, long& top, long& bottom) const {
  left = left_;
  right = right_;
  top = top_;
  bottom = bottom_;
}

void CKVDisplayTransform::PutZoomResolution(double factor) {
  // The centre stays put: a side from 0 to 100 with factor 0.5 becomes 25 to 75, so a factor
  // between 0 and 1 zooms in and one above 1 zooms out.
  const double cx = (visible_.xmin + visible_.xmax) / 2.0;
  const double cy = (visible_.ymin + visible_.ymax) / 2.0;
  const double halfW = (visible_.xmax - visible_.xmin) * factor / 2.0;
  const double halfH = (visible_.ymax - visible_.ymin) * factor / 2.0;
  // A negative factor still leaves min <= max; one that gives no finite rectangle
  // (not a number, an overflow) leaves the rectangle as it was.
  if (std::isfinite(2.0 * halfW) && std::isfinite(2.0 * halfH))
    visible_ = {std::min(cx - halfW, cx + halfW), std::min(cy - halfH, cy + halfH),
                std::max(cx - halfW, cx + halfW), std::max(cy - halfH, cy + halfH)};
  dirty_ = true;
  CalFittedBounds();
  LoadGLProjection();
}

double CKVDisplayTransform::GetResolution() {
  FitIfDirty();
  return resolution_;
}

double CKVDisplayTransform::ToPoints(double length) {
  FitIfDirty();
  const double fittedWidth = fitted_.xmax - fitted_.xmin;
  if (fittedWidth == 0.0) return 0.0;
  return FrameWidth() * length / fittedWidth;
}

void CKVDisplayTransform::GetTransformMatrix(double (&m)[16]) const {
  std::memcpy(m, model_, sizeof model_);
}

void CKVDisplayTransform::SetTransformMatrix(const double (&m)[16]) {
  // The loader is not called here, so a new matrix reaches it with the next projection load.
  std::memcpy(model_, m, sizeof model_);
}

void CKVDisplayTransform::GetTransformMatrix2(double (&m)[16]) const {
  std::memcpy(m, second_, sizeof second_);
}

void CKVDisplayTransform::SetTransformMatrix2(const double (&m)[16]) {
  std::memcpy(second_, m, sizeof second_);
}

void CKVDisplayTransform::Transform3DPoint(KVGe3DPoint* points, long count) const {
  if (!points) return;
  const double* m = model_;
  for (long i = 0; i < count; ++i) {
    KVGe3DPoint& p = points[i];
    // Copied first, since the point is overwritten in place and each result needs the old values.
    const double x = p.x, y = p.y, z = p.z;
    // The matrix is stored column by column, with the translation in elements 12 to 14. The bottom
    // row is not used, so there is no perspective division.
    p.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    p.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    p.z = m[2] * x + m[6] * y + m[10] * z + m[14];
  }
}

void CKVDisplayTransform::CalFittedBounds() {
  // A minimised window is not fitted: the last fitted rectangle stays until it has pixels.
  if (IsFrameEmpty()) return;
  const double w = std::fabs(visible_.xmax - visible_.xmin);
  const double h = std::fabs(visible_.ymax - visible_.ymin);
  // Cleared before the test for a flat rectangle, which therefore keeps the last fit and is not
  // tried again until something sets dirty_.
  dirty_ = false;
  if (w == 0.0 || h == 0.0) return;
  const double sx = FrameWidth() / w;
  const double sy = FrameHeight() / h;
  // The smaller scale lets the whole rectangle fit. A 200 by 100 frame and a 10 by 10 rectangle
  // give scales 20 and 10; with 10, dx is (200 / 10 - 10) / 2 = 5, dy is 0 and the resolution is
  // 0.1 map units per pixel.
  const double s = sx < sy ? sx : sy;
  const double dx = (FrameWidth() / s - w) / 2.0;
  const double dy = (FrameHeight() / s - h) / 2.0;
  fitted_ = {visible_.xmin - dx, visible_.ymin - dy, visible_.xmax + dx, visible_.ymax + dy};
  resolution_ = 1.0 / s;
}

KVGLProjection CKVDisplayTransform::GetGLProjection() {
  FitIfDirty();
  KVGLProjection p;
  const int32_t fw = ClampToInt32(static_cast<long>(right_) - left_);
  const int32_t fh = ClampToInt32(static_cast<long>(bottom_) - top_);
  if (glViewHeight_ < 1) {
    p.viewport[0] = left_;
    p.viewport[1] = top_;
  } else {
    p.viewport[0] = left_;
    // OpenGL counts viewport rows from the bottom of the view: height 600 and bottom_ 500 put the
    // origin at 100.
    p.viewport[1] = ClampToInt32(static_cast<long>(glViewHeight_) - bottom_);
  }
  p.viewport[2] = fw;
  p.viewport[3] = fh;
  p.ortho[0] = fitted_.xmin;
  p.ortho[1] = fitted_.xmax;
  p.ortho[2] = fitted_.ymin;
  p.ortho[3] = fitted_.ymax;
  p.ortho[4] = near_;
  p.ortho[5] = far_;
  std::memcpy(p.modelView, model_, sizeof model_);
  return p;
}

void CKVDisplayTransform::LoadGLProjection() {
  // Built even without a loader, which brings a pending fit up to date.
  const KVGLProjection projection = GetGLProjection();
  if (loader_) loader_(projection, loaderContext_);
}

void CKVDisplayTransform::SetProjectionLoader(ProjectionLoader loader, void* context) {
  // Setting a loader does not call it; that happens at the next projection load. The context is
  // handed back as given, so it must stay valid while the loader is set.
  loader_ = loader;
  loaderContext_ = context;
}
