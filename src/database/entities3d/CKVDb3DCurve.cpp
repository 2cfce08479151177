/*
 * Stores, draws and hit-tests a 3D polyline or Bezier chain together with its machining data:
 * direction, entry parameter, tagged geometries and an optional tool path. The class body is a
 * template; overloads in the unnamed namespace supply the default shape, the display call and the
 * hit-test points of the two geometries. The curve exists from construction on and SetGeCurve
 * refuses null, which is why methods such as Move use it unchecked, whereas the tool path may be
 * absent and is tested first. Write and Read must keep the same field order.
 */
#include "database/entities3d/CKVDb3DCurve.h"

#include <cmath>

#include "database/layers/IKVLayer.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/settings/IKVGeTol.h"
#include "foundation/stream/KVStreamIO.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"
#include "geometry/solid/CKVGe3DPointList.h"
#include "geometry/solid/CKVGe3DPolyline.h"

namespace {

using KV::db::Owned;

// Technics marks only on curves larger than this many pixels one way.
constexpr double kMarkMinPixels = 20.0;
// Going forwards, the arrow stands halfway to the integer part of p + this.
constexpr double kNextWholeStep = 1.00000001;
// The entry mark: a blue filled circle; the direction: a red arrow.
constexpr float kMarkSize = 4.0f;
// Red sits in the low byte and blue in the third, so 0xFF0000 is the blue of the entry circle and
// 0x0000FF the red of the arrow.
constexpr uint32_t kEntryColour = 0xFF0000;
constexpr uint32_t kArrowColour = 0x0000FF;
// Step of the flattening of a Bezier chain for the hit tests.
constexpr double kFlattenStep = 0.35;

std::vector<KVGe3DPoint> PointsOf(IKVGe3DPolyline* line) {
  return line->GetImpl()->List().Points();
}

// The argument is a null pointer used only for its type, which selects the overload. A new entity
// gets a segment from x = 0 to x = 1, so it has points to draw from the start.
Owned<IKVGe3DPolyline> DefaultGeometry(IKVGe3DPolyline*) {
  Owned<IKVGe3DPolyline> line(new IKVGe3DPolyline());
  line->Add(KVGe3DPoint(0, 0, 0));
  line->Add(KVGe3DPoint(1, 0, 0));
  return line;
}

// One straight segment: each end point repeated as a control point.
Owned<IKVGe3DBezier> DefaultGeometry(IKVGe3DBezier*) {
  Owned<IKVGe3DBezier> chain(new IKVGe3DBezier());
  for (double x : {0.0, 0.0, 1.0, 1.0}) chain->Add(KVGe3DPoint(x, 0, 0));
  return chain;
}

void DrawOn(IKVDisplay* display, IKVGe3DPolyline* line, double dx, double dy) {
  display->Draw3DPolyline(line, dx, dy, 0.0);
}

void DrawOn(IKVDisplay* display, IKVGe3DBezier* chain, double dx, double dy) {
  display->Draw3DBezier(chain, dx, dy, 0.0);
}

std::vector<KVGe3DPoint> HitPointsOf(IKVGe3DPolyline* line) { return PointsOf(line); }

// The flattened polyline is released when this function ends, so its points are handed back as a
// copy. If Densify gives null the list is empty, and the hit tests then report a miss.
std::vector<KVGe3DPoint> HitPointsOf(IKVGe3DBezier* chain) {
  Owned<IKVGe3DPolyline> flat(chain->Densify(kFlattenStep, true));
  return flat ? PointsOf(flat.get()) : std::vector<KVGe3DPoint>();
}

void DrawMark(IKVDisplay* display, IKVSymbol* symbol, KVGe3DPoint& at, double dx, double dy) {
  display->StartDrawing(0, symbol);
  display->Draw3DPoint(&at, dx, dy, 0.0);
  display->FinishDrawing();
}

}  // namespace

template <class Geometry>
CKVDb3DCurve<Geometry>::CKVDb3DCurve() : curve_(DefaultGeometry(static_cast<Geometry*>(nullptr))) {}

template <class Geometry>
void CKVDb3DCurve<Geometry>::CopyFrom(const CKVDb3DCurve& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  forward_ = other.forward_;
  importParam_ = other.importParam_;
  curve_->Clonefrom(other.curve_.get());
  tagged_.CopyFrom(other.tagged_);
  // Three cases: no path in the source drops ours, a path we lack is cloned, and an existing one
  // is overwritten in place, which keeps a pointer from GetDb3DToolPath valid.
  if (!other.toolPath_) {
    toolPath_.reset();
  } else if (!toolPath_) {
    toolPath_.reset(static_cast<IKVDb3DToolPath*>(other.toolPath_->Clone()));
  } else {
    toolPath_->Clonefrom(other.toolPath_.get());
  }
}

// Record: head, the geometry (no type byte), attachments, direction, import
// parameter, end of technics, the tagged list, the tool path behind a
// presence byte (without class name), end byte.
template <class Geometry>
bool CKVDb3DCurve<Geometry>::Write(IKVStream* stream) const {
  if (stream == nullptr || !WriteHead(stream) || !curve_->Write(stream) ||
      !WriteAttachments(stream) || !KV::PutBool(stream, forward_) ||
      !KV::Put(stream, importParam_) || !WriteEnd(stream) || !tagged_.Write(stream) ||
      !KV::PutBool(stream, toolPath_ != nullptr))
    return false;
  if (toolPath_ && !toolPath_->Write(stream)) return false;
  return WriteEnd(stream);
}

template <class Geometry>
bool CKVDb3DCurve<Geometry>::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream) || !curve_->Read(stream) ||
      !ReadAttachments(stream))
    return false;
  // Both values go through locals, so direction and parameter change only once they and the end
  // byte have been read. The geometry has been read in by then and is not restored on failure.
  bool forward = true;
  double param = 0.0;
  if (!KV::GetBool(stream, forward) || !KV::Get(stream, param) || !ReadEnd(stream)) return false;
  forward_ = forward;
  importParam_ = param;
  return tagged_.Read(stream) && ReadToolPath(stream) && ReadEnd(stream);
}

template <class Geometry>
bool CKVDb3DCurve<Geometry>::ReadToolPath(IKVStream* stream) {
  bool present = false;
  if (!KV::GetBool(stream, present)) return false;
  if (!present) {
    toolPath_.reset();
    return true;
  }
  if (!toolPath_) toolPath_.reset(new IKVDb3DToolPath());
  return toolPath_->Read(stream);
}

// Decides by size on screen: a width of 10 at a resolution of 0.25 makes 40 pixels, above the
// limit of 20, so the marks appear. One side over the limit is enough. A missing transform counts
// as resolution 0, which is rejected before the division.
template <class Geometry>
bool CKVDb3DCurve<Geometry>::MarksShown(IKVDisplay* display) const {
  if (layer_ == nullptr || !layer_->GetIsShowTechnics()) return false;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  const double resolution = transform ? transform->GetResolution() : 0.0;
  Owned<IKV3DBound> box(curve_->Get3DBound());
  if (!box || !(resolution > 0.0)) return false;
  return box->GetWidth() / resolution > kMarkMinPixels ||
         box->GetHeight() / resolution > kMarkMinPixels ||
         box->GetDepth() / resolution > kMarkMinPixels;
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                                  short mode) {
  if (display == nullptr || !HasPoints()) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  // The marks start and finish drawing on their own, so they come before the curve's StartDrawing
  // and do not nest in it.
  if (MarksShown(display)) DrawTechnicsMarks(display, dx, dy);
  display->StartDrawing(0, drawWith);
  DrawOn(display, curve_.get(), dx, dy);
  display->FinishDrawing();
  // The tagged geometries need a second drawing pass because they use the display's technics
  // symbol instead of the entity's own.
  display->StartDrawing(0, display->GetTechnicPathSymbol());
  for (const auto& t : tagged_.Entries()) display->Draw(t.geometry.get(), dx, dy, 0.0);
  display->FinishDrawing();
  const KVGe3DPoint first = curve_->GetAt(0);
  DrawOrderLabelAt(display, KVGe3DPoint(first.x + dx, first.y + dy, first.z), drawWith);
  if (toolPath_) toolPath_->Draw(display, drawWith, dx, dy, mode);
}

// The entry point and the direction of travel; the only place where drawing
// changes the entity (the stored parameter is clamped into the curve's range).
template <class Geometry>
void CKVDb3DCurve<Geometry>::DrawTechnicsMarks(IKVDisplay* display, double dx, double dy) {
  const double total = curve_->GetTotalParam();
  // The clamped value stays in the member: a stored 5 on a curve with a total of 3 becomes 3, and
  // a later Write stores 3.
  if (importParam_ > total) importParam_ = total;
  if (importParam_ < 0.0) importParam_ = 0.0;
  const bool closed = curve_->IsClose(IKVGeTol::g_fClosedTol);
  const KV::db::TechnicsParams at =
      KV::db::EntryAndArrow(closed, forward_, importParam_, total, kNextWholeStep);
  KVGe3DPoint entry;
  if (!curve_->GetPointByParam(at.entry, entry)) return;
  Owned<IKVSymbol> mark(new IKVSymbol());
  mark->PutPointSize(kMarkSize);
  mark->PutPointType(IKVSymbol::KVPOINTFILLCIRCLE);
  mark->PutColor(kEntryColour);
  DrawMark(display, mark.get(), entry, dx, dy);
  KVGe3DPoint arrow;
  if (!curve_->GetPointByParam(at.arrow, arrow)) return;
  KVGe3DPoint direction = curve_->GetTangentByParam(at.arrow);
  // The tangent belongs to the forward direction; a backward cut runs against it, so (1, 0, 0)
  // becomes (-1, 0, 0).
  if (!forward_) direction = KVGe3DPoint(-direction.x, -direction.y, -direction.z);
  mark->Put3DDirect(direction);
  mark->PutPointType(IKVSymbol::KVPOINTARROW);
  mark->PutColor(kArrowColour);
  DrawMark(display, mark.get(), arrow, dx, dy);
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::Move(double dx, double dy) {
  curve_->Move(dx, dy);
  if (toolPath_) toolPath_->Move(dx, dy);
}

// Rotating, scaling and mirroring change the curve and its tool path in x
// and y, as moving does; the tagged geometries stay where they are.
template <class Geometry>
void CKVDb3DCurve<Geometry>::Rotate(const KVGePoint& base, double angle) {
  curve_->Rotate(base, angle);
  if (toolPath_) toolPath_->Rotate(base, angle);
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::Scale(const KVGePoint& base, double sx, double sy) {
  curve_->Scale(base, sx, sy);
  if (toolPath_) toolPath_->Scale(base, sx, sy);
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  curve_->Mirror(p1, p2);
  if (toolPath_) toolPath_->Mirror(p1, p2);
}

template <class Geometry>
IKVBound* CKVDb3DCurve<Geometry>::GetBound() const {
  return curve_->GetBound();
}

template <class Geometry>
IKVBound* CKVDb3DCurve<Geometry>::GetArrayBound() const {
  return GrowByArrangement(GetBound());
}

// The tagged geometries and the tool path are not included.
template <class Geometry>
IKVBound* CKVDb3DCurve<Geometry>::GetExtendBound() const {
  return GetArrayBound();
}

template <class Geometry>
IKV3DBound* CKVDb3DCurve<Geometry>::Get3DBound() const {
  return curve_->Get3DBound();
}

// The curve's points in the plane; the polyline is tested like the Bezier chain.
template <class Geometry>
bool CKVDb3DCurve<Geometry>::IsOn(const KVGePoint& pt, double tol) const {
  // The test looks straight down: z is dropped, so the height of the curve does not matter.
  const std::vector<KVGe3DPoint> points = HitPoints();
  if (points.empty()) return false;
  std::vector<KVGePoint> plane;
  plane.reserve(points.size());
  for (const KVGe3DPoint& p : points) plane.emplace_back(p.x, p.y);
  return KV::IsPointOnPointList(plane, pt, tol);
}

template <class Geometry>
bool CKVDb3DCurve<Geometry>::IsIntersectBound(IKVBound* box) const {
  Owned<IKVBound> own(GetBound());
  return own && box != nullptr && own->IsIntersectBound(box);
}

template <class Geometry>
bool CKVDb3DCurve<Geometry>::IsOn3D(double (&matrix)[16], double zmin, double zmax,
                                    const KVGePoint& pt, double tol) const {
  const std::vector<KVGe3DPoint> points = HitPoints();
  return !points.empty() && KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol);
}

template <class Geometry>
bool CKVDb3DCurve<Geometry>::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                                IKVBound* box) const {
  if (box == nullptr) return false;
  const std::vector<KVGe3DPoint> points = HitPoints();
  return !points.empty() && KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box);
}

template <class Geometry>
std::vector<KVGe3DPoint> CKVDb3DCurve<Geometry>::HitPoints() const {
  if (!HasPoints()) return {};
  return HitPointsOf(curve_.get());
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::SetGeCurve(Geometry* curve) {
  // Takes over the curve and releases the old one. Null is ignored, which keeps curve_ usable
  // everywhere, and passing the current curve does nothing, since a reset would release the very
  // object being set.
  if (curve == nullptr || curve == curve_.get()) return;
  curve_.reset(curve);
}

template <class Geometry>
void CKVDb3DCurve<Geometry>::InitTechnicsData() {
  forward_ = true;
  importParam_ = 0.0;
}

// On a closed curve the stored parameter counts if it lies from 0 to the total, both ends
// included; otherwise the result is 0. An open curve is entered at one of its ends: with a total
// of 3 that is 0 forwards and 3 backwards.
template <class Geometry>
double CKVDb3DCurve<Geometry>::GetImportPointParam() const {
  if (!curve_) return -1.0;
  const double total = curve_->GetTotalParam();
  if (curve_->IsClose(IKVGeTol::g_fClosedTol))
    return importParam_ >= 0.0 && importParam_ <= total ? importParam_ : 0.0;
  return forward_ ? 0.0 : total;
}

// Takes ownership of the path; null removes the present one.
template <class Geometry>
void CKVDb3DCurve<Geometry>::SetDb3DToolPath(IKVDb3DToolPath* path) {
  if (path == toolPath_.get()) return;
  toolPath_.reset(path);
}

// The member definitions are in this source file, so other files can link only the geometries
// instantiated here. Another geometry class needs its own line and its own overloads of
// DefaultGeometry, DrawOn and HitPointsOf.
template class CKVDb3DCurve<IKVGe3DPolyline>;
template class CKVDb3DCurve<IKVGe3DBezier>;
