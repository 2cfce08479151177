#include <gtest/gtest.h>

#include "polygon/CKVOverlayReceiverAdapter.h"
#include "polygon/CKVOverlayRingCollector.h"
#include "polygon/RecordingReceiver.h"

using polytest::RecordingReceiver;

TEST(OverlayReceiverAdapter, DropsKindAreasAndLabelSigns) {
  RecordingReceiver target;
  CKVOverlayReceiverAdapter adapter(&target);
  adapter.BeginOutput(2, 3);
  adapter.BeginPolygon();
  adapter.BeginOuterRing(12.5);
  adapter.AddPoint(1, 2);
  adapter.BeginPart();
  adapter.EndPart();
  adapter.EndOuterRing();
  adapter.BeginHoleRing(-4);
  adapter.EndHoleRing();
  adapter.EndPolygon();
  adapter.AddSubjectLabel(-7);
  adapter.AddClipLabel(3);
  adapter.Reserved1(1, 2);
  adapter.EndOutput();
  EXPECT_EQ(adapter.GetResult(), nullptr);
  EXPECT_EQ(target.log,
            "BeginOutput 0 3\nBeginPolygon\nBeginOuterRing 0\n(1,2)\nBeginPart\nEndPart\nEndOuterRing\n"
            "BeginHoleRing 0\nEndHoleRing\nEndPolygon\nSubjectLabel 7\nClipLabel 3\nEndOutput\n");
}

TEST(OverlayRingCollector, GathersRingsOnlyWhenActive) {
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  EXPECT_TRUE(collector.Attach(&rings));
  collector.BeginOuterRing(1);
  collector.AddPoint(1, 1);
  collector.EndOuterRing();
  EXPECT_TRUE(rings.empty());
  EXPECT_EQ(collector.GetResult(), nullptr);

  collector.BeginPolygon();
  collector.BeginOuterRing(1);
  collector.BeginPart();
  collector.AddPoint(0, 0);
  collector.EndPart();
  collector.BeginPart();
  collector.AddPointEx(5, 0, 99);
  collector.EndPart();
  collector.EndOuterRing();
  collector.BeginHoleRing(-1);
  collector.EndHoleRing();  // empty: not appended
  collector.BeginHoleRing(-1);
  collector.AddPoint(2, 2);
  collector.EndHoleRing();
  collector.EndPolygon();
  collector.EndOutput();
  EXPECT_EQ(collector.GetResult(), &rings);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(polytest::Text(rings[0]), "(0,0) (5,0)");  // parts end up in one ring, not closed
  EXPECT_EQ(polytest::Text(rings[1]), "(2,2)");
}

TEST(OverlayRingCollector, ThroughTheAdapter) {
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  collector.Attach(&rings);
  CKVOverlayReceiverAdapter adapter(&collector);
  adapter.BeginOutput(2, 1);
  adapter.BeginOuterRing(25);
  adapter.AddPoint(0, 0);
  adapter.AddPoint(1, 0);
  adapter.EndOuterRing();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].size(), 2u);
}
