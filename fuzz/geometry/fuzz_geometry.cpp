// Geometry records: the low seven bits of the first byte pick the type code
// (1 to 11), its high bit the deeper exercise; the rest is the record.
// Whatever Read says, the object must stay safe to use; a record that reads
// must write, and its written form must read back to the same bytes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"

namespace {

using KV::geom::Owned;

// A step that keeps the sample count of a curve of this length modest.
double SaneStep(double length) {
  if (std::isfinite(length) && length > 0.0) return length / 100.0;
  return 1.0;
}

// The operations every record gets; with deep set also the hit tests, the
// transforms and the parameter searches (slower: each may flatten a curve).
void Exercise(IKVGeEntity* e, bool deep) {
  Owned<IKVBound> box(e->GetBound());
  Owned<IKVGeEntity> copy(e->Clone());
  if (auto* curve = dynamic_cast<IKVGeCurve*>(e)) {
    const double step = SaneStep(curve->GetLength());
    Owned<IKVGePolyline> line(curve->Densify(step, false));
    if (deep) {
      Owned<IKVGePolyline> flagged(curve->Densify(step, true));
      KVGePoint p;
      curve->GetPointByParam(curve->GetTotalParam() / 2.0, p);
      curve->GetParamByLength(curve->GetLength() / 3.0);
      curve->IsClose(1e-6);
    }
  } else if (auto* line3 = dynamic_cast<IKVGe3DPolyline*>(e)) {
    Owned<IKV3DBound> box3(line3->Get3DBound());
    Owned<IKVGe3DPolyline> dense(line3->Densify(SaneStep(line3->GetLength()), false));
  } else if (auto* bez3 = dynamic_cast<IKVGe3DBezier*>(e)) {
    Owned<IKV3DBound> box3(bez3->Get3DBound());
    Owned<IKVGe3DPolyline> dense(bez3->Densify(SaneStep(bez3->GetLength()), false));
  } else if (auto* surface = dynamic_cast<IKVGe3DSurface*>(e)) {
    Owned<IKV3DBound> box3(surface->Get3DBound());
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
  const auto type = static_cast<IKVGeEntity::KVGEOTYPE>((data[0] & 0x7F) % 11 + 1);
  const bool deep = (data[0] & 0x80) != 0;
  Owned<IKVGeEntity> e(KV::CreateGeometry(type));
  if (!e) return 0;
  kvfuzz::InputStream in(data + 1, size - 1);
  if (!in.Ok()) return 0;
  const bool read = e->Read(in.Stream());
  Exercise(e.get(), deep);
  if (!read) return 0;

  bool wrote = false;
  const std::vector<uint8_t> first = Written(e.get(), wrote);
  kvfuzz::Check(wrote, "a record that reads writes");
  Owned<IKVGeEntity> again(KV::CreateGeometry(type));
  kvfuzz::InputStream back(first.data(), first.size());
  kvfuzz::Check(again->Read(back.Stream()), "a written record reads back");
  const std::vector<uint8_t> second = Written(again.get(), wrote);
  kvfuzz::Check(wrote && second == first, "a record read back writes the same bytes");
  return 0;
}
