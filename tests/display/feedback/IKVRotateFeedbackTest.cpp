// Rotation feedback: the angle from the press to the pointer about the
// centre, moving the centre by a press on it, and the marks it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVRotateFeedback.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct RotateCase {
  KVGePoint press, pointer;
  double angle;
};

TEST(RotateFeedback, AngleFromPressToPointerFoldedToMinusPiPi) {
  const RotateCase cases[] = {
      {{10, 0}, {0, 10}, kPi / 2},   {{10, 0}, {0, -10}, -kPi / 2},
      {{10, 0}, {-10, 0}, kPi},      {{10, -10}, {10, 10}, kPi / 2},
      {{0, 10}, {10, 0}, -kPi / 2},  {{-10, 1}, {-10, -1}, 2 * std::atan(0.1)},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y << " -> " << c.pointer.x
                                    << "," << c.pointer.y);
    kvtest::CallLogDisplay log;
    kvtest::UprightPixelMap(&log.transform);
    IKVRotateFeedback feedback;
    feedback.SetDisplay(&log);
    feedback.SetRotatePoint({0, 0});
    feedback.Start(c.press);
    EXPECT_FALSE(feedback.GetIsMoveOperate());
    feedback.MoveTo(c.pointer);
    double cx = 7, cy = 7, angle = 7;
    EXPECT_TRUE(feedback.Stop(0, cx, cy, angle));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_NEAR(angle, c.angle, 1e-12);
  }
}

TEST(RotateFeedback, APressWithinThreePixelsMovesTheCentre) {
  kvtest::CallLogDisplay log;
  kvtest::UprightPixelMap(&log.transform);  // one map unit per pixel
  IKVRotateFeedback feedback;
  feedback.SetDisplay(&log);
  feedback.SetRotatePoint({50, 50});
  feedback.MoveTo({52, 52});
  EXPECT_TRUE(feedback.GetIsMoveOperate());  // idle, over the centre
  feedback.MoveTo({54, 50});
  EXPECT_FALSE(feedback.GetIsMoveOperate());
  feedback.Start({52, 52});
  EXPECT_TRUE(feedback.GetIsMoveOperate());
  feedback.MoveTo({80, 90});
  EXPECT_TRUE(feedback.GetIsMoveOperate());
  double cx = 7, cy = 7, angle = 7;
  log.calls.clear();
  EXPECT_FALSE(feedback.Stop(0, cx, cy, angle));
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(feedback.GetRotatePoint().x, 80);
  EXPECT_EQ(feedback.GetRotatePoint().y, 90);
  // The old mark erased, the new one drawn.
  EXPECT_EQ(log.CallsStartingWith("point"),
            (std::vector<std::string>{"point 50 50", "point 80 90"}));
  // Idle again: Stop leaves the outputs alone.
  EXPECT_FALSE(feedback.Stop(0, cx, cy, angle));
  EXPECT_EQ(angle, 0);
}

TEST(RotateFeedback, ARotationErasesItsLineAndTogglesTheCentreMark) {
  kvtest::WindowDisplay window;
  kvtest::UprightPixelMap(window.display->GetDisplayTransform());
  IKVRotateFeedback feedback;
  feedback.SetDisplay(window.display);
  feedback.SetRotatePoint({100, 100});
  feedback.Refresh(0);
  const std::vector<uint32_t> withMark = window.Pixels();
  ASSERT_GT(window.CountNotWhite(), 0u);
  feedback.Start({150, 100});
  feedback.MoveTo({130, 160});
  feedback.MoveTo({60, 170});
  EXPECT_GT(window.CountNotWhite(), 40u);  // the line to the pointer
  double cx, cy, angle;
  EXPECT_TRUE(feedback.Stop(0, cx, cy, angle));
  // The line is erased and the mark drawn once more, which takes it off
  // until the view's next frame refreshes it.
  EXPECT_EQ(window.CountNotWhite(), 0u);
  feedback.Refresh(0);
  EXPECT_EQ(window.Pixels(), withMark);
}

}  // namespace
