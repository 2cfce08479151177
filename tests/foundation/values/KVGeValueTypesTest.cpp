/*
 * Pins the default contents of the point types and what a copy carries over, including reserved
 * words and padding bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/values/KVGeValueTypes.h"

TEST(KVValueTypes, SixDPointKeepsItsFinalWord) {
  const KVGe6DPoint a;
  const KVGe6DPoint b(1, 2, 3, 4, 5, 6, 7);
  for (const KVGe6DPoint* p : {&a, &b}) {
    EXPECT_EQ(p->last, -1);
    for (int32_t w : p->reserved) EXPECT_EQ(w, 0);
  }
  for (double v : a.v) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(a.flag, 0);
  EXPECT_EQ(b.v[5], 6.0);
  EXPECT_EQ(b.flag, 7);
  KVGe6DPoint c;
  // Values other than the defaults show that copying carries these words along instead of setting
  // them afresh.
  c.reserved[2] = 9;
  c.last = 4;
  const KVGe6DPoint d = c;
  EXPECT_EQ(d.reserved[2], 9);
  EXPECT_EQ(d.last, 4);
}

TEST(KVValueTypes, ThreeDPointCopiesItsFlagAndHasZeroPadding) {
  const KVGe3DPoint p(1, 2, 3);
  EXPECT_EQ(p.flag, 0);
  KVGe3DPoint q;
  q.flag = 5;
  KVGe3DPoint r = p;
  r = q;
  EXPECT_EQ(r.flag, 5);
  unsigned char raw[sizeof(KVGe3DPoint)];
  std::memcpy(raw, &p, sizeof raw);
  // Three doubles fill bytes 0 to 23 and the flag the next two; the rest is padding.
  for (size_t i = 26; i < 32; ++i) EXPECT_EQ(raw[i], 0) << i;
  const KVGeTriangleGrid facet;
  for (const KVGe3DPoint& c : facet.pt) {
    EXPECT_EQ(c.x + c.y + c.z, 0.0);
    EXPECT_EQ(c.flag, 0);
  }
}
