// Bezier feedback: the chain built from presses, tangent drags and releases,
// with smooth joins, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVNewBezierFeedback.h"
#include "geometry/curves/IKVGeBezier.h"

namespace {

TEST(NewBezierFeedback, ChainOfTangentDragsWithSmoothJoins) {
  kvtest::CallLogDisplay log;
  IKVNewBezierFeedback feedback;
  feedback.Start(&log, {0, 0});
  feedback.MoveTo({10, 10});  // first tangent
  feedback.AddCurve();
  feedback.AddPoint({20, 0});
  feedback.MoveTo({30, 10});  // the end tangent, mirrored about the end
  feedback.AddCurve();
  feedback.AddPoint({40, 0});
  feedback.MoveTo({50, -10});
  feedback.AddCurve();
  IKVGeBezier* chain = feedback.Stop();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(kvtest::PointsOf(chain), "0,0 10,10 10,-10 20,0 30,10 30,10 40,0");
  chain->Release();
  EXPECT_EQ(feedback.Stop(), nullptr);  // handed over
}

TEST(NewBezierFeedback, FewerThanFourControlPointsGiveNull) {
  kvtest::CallLogDisplay log;
  IKVNewBezierFeedback feedback;
  feedback.Start(nullptr, {0, 0});
  feedback.MoveTo({1, 1});
  feedback.AddCurve();
  EXPECT_EQ(feedback.Stop(), nullptr);
  EXPECT_TRUE(log.calls.empty());
  feedback.Start(&log, {0, 0});
  feedback.MoveTo({10, 10});
  feedback.AddCurve();
  EXPECT_EQ(feedback.Stop(), nullptr);
}

TEST(NewBezierFeedback, ARubberSegmentDrawnTwiceLeavesNoMark) {
  kvtest::WindowDisplay window;
  kvtest::UprightPixelMap(window.display->GetDisplayTransform());
  IKVNewBezierFeedback feedback;
  feedback.Start(window.display, {20, 20});
  feedback.MoveTo({80, 150});
  EXPECT_GT(window.CountNotWhite(), 50u);
  feedback.MoveTo({150, 60});
  feedback.MoveTo({20, 20});  // back onto the start: a segment of one point
  EXPECT_EQ(window.CountNotWhite(), 0u);
}

}  // namespace
