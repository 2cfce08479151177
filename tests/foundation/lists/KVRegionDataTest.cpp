/*
 * Checks that copying or assigning a region record copies its plain fields and gives the copy an
 * id list of its own, including the unique flag.
 */
#include <gtest/gtest.h>

#include "foundation/lists/KVRegionData.h"

TEST(KVRegionData, CopiesOwnTheirIdList) {
  KVRegionData a;
  EXPECT_EQ(a.ids.GetCount(), 0);
  a.index = 3;
  a.minX = 1;
  a.maxX = 2;
  a.minY = 3;
  a.maxY = 4;
  a.length = 5;
  a.ids.PutIsUnique(true);
  a.ids.Add(10);
  a.ids.Add(20);

  KVRegionData copy(a);
  KVRegionData assigned;
  assigned.ids.Add(99);
  assigned = a;
  // Emptying the source's ids afterwards must not reach either copy.
  a.ids.RemoveAll();
  for (const KVRegionData* r : {&copy, &assigned}) {
    EXPECT_EQ(r->index, 3);
    EXPECT_EQ(r->minX, 1);
    EXPECT_EQ(r->maxY, 4);
    EXPECT_EQ(r->length, 5);
    ASSERT_EQ(r->ids.GetCount(), 2);
    EXPECT_EQ(r->ids.GetAt(0), 10);
    EXPECT_EQ(r->ids.GetAt(1), 20);
    EXPECT_TRUE(r->ids.GetIsUnique());
  }
  KVRegionData& self = assigned;
  // Self-assignment must keep both ids.
  assigned = self;
  EXPECT_EQ(assigned.ids.GetCount(), 2);
}
