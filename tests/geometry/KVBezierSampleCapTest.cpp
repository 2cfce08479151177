// A chain of many long curved segments is flattened within one sample cap
// for the whole chain, not one per segment.
#include <gtest/gtest.h>

#include "geometry/IKVGe3DBezier.h"
#include "geometry/IKVGe3DPolyline.h"
#include "geometry/IKVGeBezier.h"
#include "geometry/IKVGePolyline.h"
#include "geometry/KVBezierFlatten.h"
#include "geometry/KVGeOwned.h"

namespace {

using KV::geom::Owned;

constexpr int kSegments = 12;
constexpr long kCap = KV::bezier::kMaxSampleCount + 2 * kSegments + 1;

// Control points far apart, so each segment alone would take the full cap.
double FarX(int i) { return (i % 3) * 1e5 * (i % 2 ? 1.0 : -1.0); }
double FarY(int i) { return ((i + 1) % 2) * 1e5; }

TEST(KVBezierSampleCap, PlanarChainStaysWithinOneCap) {
  Owned<IKVGeBezier> chain(new IKVGeBezier());
  for (int i = 0; i <= 3 * kSegments; ++i) chain->Add(KVGePoint(FarX(i), FarY(i)));
  Owned<IKVGePolyline> line(chain->Densify(1.0, false));
  ASSERT_NE(line, nullptr);
  EXPECT_GT(line->GetCount(), 4 * kSegments);
  EXPECT_LE(line->GetCount(), kCap);
}

TEST(KVBezierSampleCap, SpatialChainStaysWithinOneCap) {
  Owned<IKVGe3DBezier> chain(new IKVGe3DBezier());
  for (int i = 0; i <= 3 * kSegments; ++i) chain->Add(KVGe3DPoint(FarX(i), FarY(i), 10.0 * i));
  Owned<IKVGe3DPolyline> line(chain->Densify(0.0, false));
  ASSERT_NE(line, nullptr);
  EXPECT_GT(line->GetCount(), 4 * kSegments);
  EXPECT_LE(line->GetCount(), kCap);
}

}  // namespace
