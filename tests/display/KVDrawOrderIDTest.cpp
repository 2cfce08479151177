/*
 * Checks that an order id is labelled with its number of hundreds, using a display that records
 * the text it is given.
 */
#include <gtest/gtest.h>

#include "display/KVDrawOrderID.h"
#include "display/RecordingDisplay.h"

namespace {

TEST(DrawOrderID, LabelsOnlyWholeBlocks) {
  // 300 / 100 gives "3" and 1200 gives "12". 250 and 99 are no multiples of 100, and 0 and -100
  // are not positive, so they draw nothing.
  struct Case {
    long orderId;
    const char* text;  // null: nothing drawn
  } cases[] = {
      {300, "3"}, {100, "1"}, {1200, "12"}, {250, nullptr}, {0, nullptr}, {-100, nullptr},
      {99, nullptr},
  };
  for (const Case& c : cases) {
    kvtest::RecordingDisplay display;
    const KVGe3DPoint at(12.5, -4.0, 0.0);
    KV::DrawOrderID(&display, &at, c.orderId, 0x123456);
    if (!c.text) {
      EXPECT_TRUE(display.texts.empty()) << c.orderId;
      continue;
    }
    ASSERT_EQ(display.texts.size(), 1u) << c.orderId;
    const auto& t = display.texts[0];
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.position.x, 12.5);
    EXPECT_EQ(t.position.y, -4.0);
    EXPECT_EQ(t.height, 15.0f);
    EXPECT_EQ(t.colour, 0x123456u);
    EXPECT_EQ(t.flags, 14);
  }
}

TEST(DrawOrderID, NullDisplayOrPositionDrawsNothing) {
  kvtest::RecordingDisplay display;
  KV::DrawOrderID(&display, nullptr, 300, 0);
  EXPECT_TRUE(display.texts.empty());
  const KVGe3DPoint at;
  // With no display there is nothing to inspect; returning normally is the check.
  KV::DrawOrderID(nullptr, &at, 300, 0);
}

}  // namespace
