/*
 * Corrects points by a net of triangles over nominal points, each paired with a measured one.
 * AddPoint collects the pairs, Build triangulates the nominal points and fills the search index,
 * and Transform then finds a triangle for a point and carries the point over to the measured
 * corners. Points added after a Build have no effect on Transform until the next Build. Triangles
 * refer to points by slot number, so both point lists must stay in step and keep their order.
 */
#include "database/netcorrect/CKVTriangleNetCorrect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "platform/gdi/KVGdi.h"

namespace {

// Twice the signed area of a, b, q: the side of q against the line a-b.
double Side(const KVGePoint& a, const KVGePoint& b, const KVGePoint& q) {
  // For a = (0, 0), b = (4, 0), q = (0, 3) this is 4 * 3 - 0 * 0 = 12, twice the area of 6.
  // Swapping a and b flips the sign; 0 means the three lie on one line.
  return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
}

KVGePoint AsFloats(const KVGePoint& p) {
  return KVGePoint(static_cast<float>(p.x), static_cast<float>(p.y));
}

bool IsFinite(const KVGePointf& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

uint32_t Bits(float v) {
  // The hash must agree with PointKey's ==, which finds both zeros equal although their bit
  // patterns differ.
  if (v == 0.0f) v = 0.0f;  // -0 and +0 are one nominal coordinate
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Cuts towards zero: 3.9 gives 3 and -3.9 gives -3. Clamping comes before the cast because
// converting a double outside the int32_t range is undefined; 1e12 gives 2147483647.
int32_t Pixel(double v) {
  const double limit = std::numeric_limits<int32_t>::max();
  return std::isnan(v) ? 0 : static_cast<int32_t>(std::clamp(std::trunc(v), -limit, limit));
}

}  // namespace

size_t CKVTriangleNetCorrect::PointHash::operator()(const PointKey& k) const {
  // x fills the upper half and y the lower, so (1, 2) and (2, 1) make different keys.
  return std::hash<uint64_t>()((static_cast<uint64_t>(Bits(k.x)) << 32) | Bits(k.y));
}

// Both lists start with the unused slot 0, which GetPointCount subtracts.
CKVTriangleNetCorrect::CKVTriangleNetCorrect() : nominal_(1), measured_(1) {}

// Storage grows with the points; the net keeps the original's capacity.
bool CKVTriangleNetCorrect::AddPoint(float x, float y, float mx, float my) {
  if (GetPointCount() >= kMaxPoints) return false;
  // The insertion is test and entry in one. Only the nominal point has to be unique; several may
  // share a measured position.
  if (!taken_.insert(PointKey{x, y}).second) return false;
  nominal_.emplace_back(x, y);
  measured_.emplace_back(mx, my);
  return true;
}

KVGePointf CKVTriangleNetCorrect::GetPointAt(long i) const {
  if (!IsIndex(i)) return KVGePointf();
  const KVGePoint& p = nominal_[static_cast<size_t>(i) + 1];
  return KVGePointf(static_cast<float>(p.x), static_cast<float>(p.y));
}

KVGePointf CKVTriangleNetCorrect::GetPointExAt(long i) const {
  if (!IsIndex(i)) return KVGePointf();
  const KVGePoint& p = measured_[static_cast<size_t>(i) + 1];
  return KVGePointf(static_cast<float>(p.x), static_cast<float>(p.y));
}

bool CKVTriangleNetCorrect::SetPointExAt(long i, KVGePointf p) {
  if (!IsIndex(i)) return false;
  // Triangles and index depend on the nominal points alone, and Transform reads the measured
  // corners on each call, so nothing has to be rebuilt.
  measured_[static_cast<size_t>(i) + 1] = KVGePoint(p.x, p.y);
  return true;
}

bool CKVTriangleNetCorrect::Clear() {
  // One element rather than none, to keep slot 0 in place.
  nominal_.assign(1, KVGePoint());
  measured_.assign(1, KVGePoint());
  taken_.clear();
  triangles_.clear();
  // The index holds triangle numbers and must not outlive the triangles.
  index_ = KV::db::NetTriangleIndex();
  return true;
}

void CKVTriangleNetCorrect::Build() {
  // Points leave the net only through Clear, which empties the triangles too, so this return
  // leaves no outdated ones behind.
  if (GetPointCount() < 3) return;
  triangles_.clear();
  std::vector<KV::db::NetTriangleIndex::Box> boxes;
  std::vector<KVGePoint> centroids;
  for (const KV::db::NetTriangle& corners : KV::db::Triangulate(nominal_)) {
    const KVGePoint& a = nominal_[corners.p1];
    const KVGePoint& b = nominal_[corners.p2];
    const KVGePoint& c = nominal_[corners.p3];
    Triangle t;
    t.corners = corners;
    // The mean of the corners: x values 0, 3 and 6 give 9 * 0.33333334, about 3.
    t.cx = static_cast<float>(a.x + b.x + c.x) * kThird;
    t.cy = static_cast<float>(a.y + b.y + c.y) * kThird;
    // Corners on one line give exactly 0. Such a triangle stays in the list but is never used for
    // mapping, as Transform divides by the area.
    t.hasArea = Side(AsFloats(a), AsFloats(c), AsFloats(b)) != 0.0;
    triangles_.push_back(t);
    const double none = std::numeric_limits<double>::quiet_NaN();
    // The NaN box makes the index skip a triangle without area, while boxes, centroids and
    // triangles_ keep the same numbering.
    boxes.push_back(t.hasArea ? KV::db::NetTriangleIndex::Box{std::min({a.x, b.x, c.x}),
                                                               std::max({a.x, b.x, c.x}),
                                                               std::min({a.y, b.y, c.y}),
                                                               std::max({a.y, b.y, c.y})}
                              : KV::db::NetTriangleIndex::Box{none, none, none, none});
    centroids.emplace_back(t.cx, t.cy);
  }
  index_ = KV::db::NetTriangleIndex(boxes, centroids);
}

// Inside or on the edges: on the third corner's side of every edge line (or
// on the line). Triangles without area hold nothing.
bool CKVTriangleNetCorrect::Holds(const Triangle& t, const KVGePointf& point) const {
  if (!t.hasArea) return false;
  const KVGePoint a = AsFloats(nominal_[t.corners.p1]);
  const KVGePoint b = AsFloats(nominal_[t.corners.p2]);
  const KVGePoint c = AsFloats(nominal_[t.corners.p3]);
  const KVGePoint p(point.x, point.y);
  // A product is non-negative when both points lie on the same side, whichever way the corners
  // turn. With a = (0, 0), b = (4, 0), c = (0, 4), the point (1, 1) gives 64, 64 and 128 and is
  // held; (3, 3) gives -8 * 16 = -128 at the edge b-c and is not.
  return Side(a, c, p) * Side(a, c, b) >= 0.0 && Side(a, b, p) * Side(a, b, c) >= 0.0 &&
         Side(b, c, p) * Side(b, c, a) >= 0.0;
}

// The nearest centroid however far (ties keep the lower index); -1 when no
// triangle has an area.
long CKVTriangleNetCorrect::NearestCentroid(const KVGePointf& p) const {
  long best = -1;
  double bestDistance = 0.0;
  for (size_t t = 0; t < triangles_.size(); ++t) {
    if (!triangles_[t].hasArea) continue;
    const double dx = triangles_[t].cx - p.x;
    const double dy = triangles_[t].cy - p.y;
    const double distance = dx * dx + dy * dy;
    if (best < 0 || distance < bestDistance) {
      best = static_cast<long>(t);
      bestDistance = distance;
    }
  }
  return best;
}

long CKVTriangleNetCorrect::FindTriangle(const KVGePointf& p, bool useIndex) const {
  long found = -1;
  if (useIndex) {
    // The index only narrows the candidates; Holds still decides, as in the full scan below.
    found = index_.FirstHolding(KVGePoint(p.x, p.y),
                                [&](int32_t t) { return Holds(triangles_[t], p); });
  } else {
    for (size_t t = 0; t < triangles_.size() && found < 0; ++t) {
      if (Holds(triangles_[t], p)) found = static_cast<long>(t);
    }
  }
  if (found >= 0) return found;
  // No triangle holds the point, so it lies outside the net or in a gap, and the triangle with the
  // nearest centroid maps it instead.
  return useIndex ? index_.NearestCentroid(KVGePoint(p.x, p.y)) : NearestCentroid(p);
}

// The point with the same barycentric coordinates in the measured triangle
// as in the nominal one. A point without a usable triangle stays as it is.
void CKVTriangleNetCorrect::Transform(KVGePointf& p) const {
  if (!IsFinite(p)) return;
  const long t = FindTriangle(p);
  if (t < 0) return;
  const KV::db::NetTriangle& c = triangles_[static_cast<size_t>(t)].corners;
  const KVGePoint& a = nominal_[c.p1];
  const KVGePoint& b = nominal_[c.p2];
  const KVGePoint& e = nominal_[c.p3];
  const KVGePoint& ma = measured_[c.p1];
  const KVGePoint& mb = measured_[c.p2];
  const KVGePoint& me = measured_[c.p3];
  // Edges u and v run from the first corner to the other two, and w runs from it to the point.
  // Beta and gamma solve w = beta * u + gamma * v.
  const double ux = b.x - a.x, uy = b.y - a.y;
  const double vx = e.x - a.x, vy = e.y - a.y;
  const double wx = p.x - a.x, wy = p.y - a.y;
  const double area = ux * vy - vx * uy;
  // With nominal corners (0, 0), (10, 0), (0, 10) and measured ones (1, 0), (12, 0), (1, 10), the
  // point (5, 2) has area 100, beta 0.5 and gamma 0.2, and moves to (1 + 0.5 * 11, 0.2 * 10) =
  // (6.5, 2). For a point outside its triangle the same formula extrapolates.
  const double beta = (wx * vy - vx * wy) / area;
  const double gamma = (ux * wy - wx * uy) / area;
  p.x = static_cast<float>(ma.x + beta * (mb.x - ma.x) + gamma * (me.x - ma.x));
  p.y = static_cast<float>(ma.y + beta * (mb.y - ma.y) + gamma * (me.y - ma.y));
}

void CKVTriangleNetCorrect::GetRefreshOffset(KVGePoint& offset) const {
  offset = KVGePoint();
  if (triangles_.empty()) return;
  const int32_t first = triangles_.front().corners.p1;
  // A corner meant for (10, 10) but measured at (12, 9) gives (2, -1). Refresh subtracts this, so
  // both nets meet at that corner and the remaining gaps show the distortion relative to it.
  offset = KVGePoint(measured_[first].x - nominal_[first].x, measured_[first].y - nominal_[first].y);
}

void CKVTriangleNetCorrect::Refresh(IKVDisplay* display, HDC hdc, IKVSymbol* /*symbol*/) const {
  if (display == nullptr || hdc == nullptr) return;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  if (transform == nullptr) return;
  const auto outline = [&](const std::vector<KVGePoint>& points, const KVGePoint& shift) {
    const auto to = [&](int32_t slot, bool move) {
      double sx = 0.0, sy = 0.0;
      transform->FromMapPoint(points[slot].x - shift.x, points[slot].y - shift.y, 0.0, sx, sy);
      if (move) {
        kvp::MoveToEx(hdc, Pixel(sx), Pixel(sy), nullptr);
      } else {
        kvp::LineTo(hdc, Pixel(sx), Pixel(sy));
      }
    };
    // Runs backwards, so triangle 0 is drawn last and lies on top.
    for (auto t = triangles_.rbegin(); t != triangles_.rend(); ++t) {
      // Starts and ends at the third corner, which closes the outline with three lines.
      to(t->corners.p3, true);
      to(t->corners.p1, false);
      to(t->corners.p2, false);
      to(t->corners.p3, false);
    }
  };
  KVGePoint offset;
  GetRefreshOffset(offset);
  const HPEN blue = kvp::CreatePen(PS_SOLID, 1, kNominalColour);
  const HGDIOBJ previous = kvp::SelectObject(hdc, blue);
  outline(nominal_, KVGePoint());
  const HPEN magenta = kvp::CreatePen(PS_SOLID, 1, kMeasuredColour);
  kvp::SelectObject(hdc, magenta);
  outline(measured_, offset);
  // A GDI pen must not be deleted while it is selected, so the caller's pen goes back first.
  kvp::SelectObject(hdc, previous);
  kvp::DeleteObject(blue);
  kvp::DeleteObject(magenta);
}
