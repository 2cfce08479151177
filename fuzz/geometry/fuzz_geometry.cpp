// Geometry records: the low seven bits of the first byte pick the type code
// (1 to the highest code of the type table), its high bit the deeper
// exercise; the rest is the record.
// Whatever Read says, the object must stay safe to use; a record that reads
// must write, and its written form must read back to the same bytes.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "KVFuzzSupport.h"
#include "foundation/settings/IKVGeTol.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/core/KVGeTypeTable.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"

namespace {

using KV::geom::Owned;

// A step that keeps the sample count of geometry of this size modest.
double SaneStep(double size) {
  if (std::isfinite(size) && size > 0.0) return size / 100.0;
  return 1.0;
}

// Sets the split length of the Bezier flattening while alive.
class SplitStep {
 public:
  explicit SplitStep(double step) : length_(IKVGeTol::g_fSplitLength) {
    IKVGeTol::g_fSplitLength = step;
  }
  ~SplitStep() { IKVGeTol::g_fSplitLength = length_; }
  SplitStep(const SplitStep&) = delete;
  SplitStep& operator=(const SplitStep&) = delete;

 private:
  double length_;
};

double Leg(const KVGePoint& a, const KVGePoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Leg(const KVGe3DPoint& a, const KVGe3DPoint& b) {
  return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
}

// Length of a Bezier chain's control polygon, its legs that are not finite
// left out (at most the largest double).
template <class Chain>
double ControlPolygonLength(Chain* chain) {
  double length = 0.0;
  for (long i = 1; i < chain->GetCount(); ++i) {
    const double leg = Leg(chain->GetAt(i - 1), chain->GetAt(i));
    if (std::isfinite(leg)) length += leg;
  }
  return std::isfinite(length) ? length : std::numeric_limits<double>::max();
}

// The diagonal of the space box, else of the plane box; 0 without a box.
double SizeOf(const KV::geom::KVGeTypeRow& row, IKVGeEntity* e) {
  KVGe3DBoxValue b3;
  if (row.box3D && row.box3D(e, b3))
    return std::hypot(b3.xmax - b3.xmin, b3.ymax - b3.ymin, b3.zmax - b3.zmin);
  KVGeBoxValue b;
  if (row.box(e, b)) return std::hypot(b.xmax - b.xmin, b.ymax - b.ymin);
  return 0.0;
}

// The operations every record gets, through its row and its interface; with
// deep set also the hit tests, the transforms and the parameter searches
// (slower: each may flatten a curve).
void Exercise(const KV::geom::KVGeTypeRow& row, IKVGeEntity* e, bool deep) {
  // The planar Bezier steps by the split settings, not by the step given:
  // measure with the coarsest, then sample at the step below (at most about
  // 100 samples per size), so the run exercises the logic, not one loop.
  SplitStep coarse(HUGE_VAL);
  Owned<IKVBound> box(e->GetBound());
  Owned<IKVGeEntity> copy(e->Clone());
  KVGeBoxValue value;
  if (row.box(e, value)) row.intersects(e, value);
  // A curve's length counts too: an arc's box can be far smaller than its length.
  double size = SizeOf(row, e);
  if (auto* curve = dynamic_cast<IKVGeCurve*>(e)) {
    const double length = curve->GetLength();
    if (std::isfinite(length) && length > size) size = length;
  }
  // So does a Bezier chain's control polygon, a bound of its length (the
  // record's box may be stale or wrong, its length taken coarsely): the
  // samples of its outline stay about 100 plus 2 a segment.
  double polygon = 0.0;
  if (auto* chain = dynamic_cast<IKVGeBezier*>(e)) polygon = ControlPolygonLength(chain);
  if (auto* chain = dynamic_cast<IKVGe3DBezier*>(e)) polygon = ControlPolygonLength(chain);
  if (!(size >= polygon)) size = polygon;
  const double step = SaneStep(size);
  SplitStep fine(step);
  if (row.densify) Owned<IKVGeEntity> dense(row.densify(e, step));
  if (auto* curve = dynamic_cast<IKVGeCurve*>(e); curve && deep) {
    Owned<IKVGePolyline> flagged(curve->Densify(step, true));
    KVGePoint p;
    curve->GetPointByParam(curve->GetTotalParam() / 2.0, p);
    curve->GetParamByLength(curve->GetLength() / 3.0);
    curve->IsClose(1e-6);
  }
  if (!deep) return;
  if (box) e->IsIntersectBound(box.get());
  e->IsOn(KVGePoint(0.5, 0.5), 1e-3);
  if (copy) {
    copy->Move(1.0, -2.0);
    copy->Rotate(KVGePoint(0.0, 0.0), 0.5);
    copy->Scale(KVGePoint(1.0, 1.0), 2.0, 0.5);
    copy->Mirror(KVGePoint(0.0, 0.0), KVGePoint(1.0, 1.0));
    Owned<IKVBound> moved(copy->GetBound());
  }
}

std::vector<uint8_t> Written(IKVGeEntity* e, bool& ok) {
  kvfuzz::OutputStream out;
  ok = out.Ok() && e->Write(out.Stream());
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Codes 1 to the table's highest, so a new row is reached without a change here.
  const KV::geom::KVGeTypeRows rows = KV::geom::GeometryTypes();
  const int highest = rows.count ? (rows.end() - 1)->code : 1;
  const auto type = static_cast<IKVGeEntity::KVGEOTYPE>((data[0] & 0x7F) % highest + 1);
  const bool deep = (data[0] & 0x80) != 0;
  const KV::geom::KVGeTypeRow* row = KV::geom::FindGeometryType(type);
  if (!row) return 0;
  Owned<IKVGeEntity> e(row->make());
  kvfuzz::InputStream in(data + 1, size - 1);
  if (!in.Ok()) return 0;
  const bool read = e->Read(in.Stream());
  Exercise(*row, e.get(), deep);
  if (!read) return 0;

  bool wrote = false;
  const std::vector<uint8_t> first = Written(e.get(), wrote);
  kvfuzz::Check(wrote, "a record that reads writes");
  Owned<IKVGeEntity> again(row->make());
  kvfuzz::InputStream back(first.data(), first.size());
  kvfuzz::Check(again->Read(back.Stream()), "a written record reads back");
  const std::vector<uint8_t> second = Written(again.get(), wrote);
  kvfuzz::Check(wrote && second == first, "a record read back writes the same bytes");
  return 0;
}
