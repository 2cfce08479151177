// A chain of many long curved segments is flattened within one sample cap
// for the whole chain (one base plus a share per segment), not one per
// segment; an ordinary long chain keeps every segment's own count.
#include <gtest/gtest.h>

#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"
#include "foundation/settings/IKVGeTol.h"
#include "geometry/core/KVGeOwned.h"

namespace {

using KV::geom::Owned;

constexpr int kSegments = 12;
constexpr long kCap = KV::geom::kPathSampleBase + KV::geom::kSamplesPerSegment * kSegments + 2 * kSegments + 1;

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

TEST(KVBezierSampleCap, OrdinaryLongChainKeepsItsCounts) {
  const double length = IKVGeTol::g_fSplitLength;
  const int16_t type = IKVGeTol::g_nSplitType;
  IKVGeTol::g_fSplitLength = 0.05;
  IKVGeTol::g_nSplitType = 0;  // fixed step: a segment's count depends on it alone
  auto arch = [](int segments) {
    Owned<IKVGeBezier> chain(new IKVGeBezier());
    chain->Add(KVGePoint(0, 0));
    for (int k = 0; k < segments; ++k) {
      const double x = 10.0 * k;
      chain->Add(KVGePoint(x, 10));
      chain->Add(KVGePoint(x + 10, 10));
      chain->Add(KVGePoint(x + 10, 0));
    }
    Owned<IKVGePolyline> line(chain->Densify(0.0, false));
    return line ? line->GetCount() : 0L;
  };
  const long one = arch(1);
  const int segments = 3000;  // about 1.2 million samples in all
  ASSERT_GT((one - 1) * segments, KV::geom::kMaxSampleCount);
  EXPECT_EQ(arch(segments), (one - 1) * segments + 1);
  IKVGeTol::g_fSplitLength = length;
  IKVGeTol::g_nSplitType = type;
}

}  // namespace
