// Resizing a rectangle by its handles: the fixed point, the scales and the
// rectangle for each constraint, and the drawing protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVResizeFeedback.h"
#include "geometry/curves/IKVBound.h"

namespace {

using Edge = IKVResizeFeedback::KVEnvelopeEdge;
using Constraint = IKVResizeFeedback::KVResizeRectConstraints;

// Drags one handle of a 10 by 5 rectangle and checks the fixed point, the two scales and the
// resulting box. The table rows feed a single loop that sets the edge and constraint before Start,
// moves once, reads the resize info while the gesture is live and then takes the box from Stop.
// Further tests pin the exact order of drawing calls and the refusal of null arguments.
struct ResizeCase {
  const char* name;
  Edge edge;
  Constraint constraint;
  KVGePoint pointer;
  // The point that stays put, on the side or corner opposite the handle: the left edge at x 0 is
  // held at x 10.
  KVGePoint fixed;
  // Pointer distance from the fixed point over the original handle distance, before any
  // constraint. The bottom-left handle dragged to x 15 about x 10 gives (15 - 10) / (0 - 10) =
  // -0.5, so a negative scale means the handle crossed over.
  double scaleX, scaleY;
  // Kept in order even when a scale is negative: scale -1 about x 0 turns 0 to 10 into -10 to 0.
  double xmin, xmax, ymin, ymax;
};

// All on the rectangle (0, 0)-(10, 5).
const ResizeCase kCases[] = {
    {"corner free", IKVResizeFeedback::KVTOPRIGHT, IKVResizeFeedback::KVRESIZEFREE, {20, 20},
     {0, 0}, 2, 4, 0, 20, 0, 20},
    {"corner proportional", IKVResizeFeedback::KVTOPRIGHT, IKVResizeFeedback::KVRESIZEPROPORTIONAL,
     {20, 20}, {0, 0}, 2, 2, 0, 20, 0, 10},
    {"corner square", IKVResizeFeedback::KVTOPRIGHT, IKVResizeFeedback::KVRESIZESQUARE, {20, 20},
     {0, 0}, 2, 4, 0, 20, 0, 20},
    {"square cuts the longer side", IKVResizeFeedback::KVTOPRIGHT,
     IKVResizeFeedback::KVRESIZESQUARE, {30, 10}, {0, 0}, 1, 2, 0, 10, 0, 10},
    {"right edge past the fixed side", IKVResizeFeedback::KVRIGHT, IKVResizeFeedback::KVRESIZEFREE,
     {-10, 99}, {0, 0}, -1, 1, -10, 0, 0, 5},
    {"top edge mirrored wherever the pointer is", IKVResizeFeedback::KVTOP,
     IKVResizeFeedback::KVRESIZEMIRROR, {3, 40}, {0, 0}, 1, -1, 0, 10, -5, 0},
    {"left edge mirrored", IKVResizeFeedback::KVLEFT, IKVResizeFeedback::KVRESIZEMIRROR, {-50, 1},
     {10, 0}, -1, 1, 10, 20, 0, 5},
    {"bottom-left corner through the fixed corner", IKVResizeFeedback::KVBOTTOMLEFT,
     IKVResizeFeedback::KVRESIZEFREE, {-10, -5}, {10, 5}, 2, 2, -10, 10, -5, 5},
    {"bottom-left corner across", IKVResizeFeedback::KVBOTTOMLEFT, IKVResizeFeedback::KVRESIZEFREE,
     {15, 0}, {10, 5}, -0.5, 1, 10, 15, 0, 5},
    {"top-left corner", IKVResizeFeedback::KVTOPLEFT, IKVResizeFeedback::KVRESIZEFREE, {-10, 10},
     {10, 0}, 2, 2, -10, 10, 0, 10},
    {"bottom-right corner proportional", IKVResizeFeedback::KVBOTTOMRIGHT,
     IKVResizeFeedback::KVRESIZEPROPORTIONAL, {30, -15}, {0, 5}, 3, 3, 0, 30, -10, 5},
};

TEST(ResizeFeedback, FixedPointScalesAndRectangleByHandleAndConstraint) {
  for (const ResizeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    kvtest::CallLogDisplay log;
    kvtest::UprightPixelMap(&log.transform);
    IKVResizeFeedback feedback;
    feedback.PutResizeEdge(c.edge);
    feedback.PutResizeContraints(c.constraint);
    IKVBound box(0, 10, 0, 5);
    // The press point is (0, 0) for every handle, yet the scales follow the pointer itself: the
    // top-right handle moved to (20, 20) gives 20 / 10 = 2 and 20 / 5 = 4, with no press offset
    // added.
    feedback.Start(&log, &box, {0, 0});
    feedback.MoveTo(c.pointer);
    KVGePoint fixed;
    double sx = 0, sy = 0;
    feedback.GetResizeInfo(fixed, sx, sy);
    EXPECT_DOUBLE_EQ(fixed.x, c.fixed.x);
    EXPECT_DOUBLE_EQ(fixed.y, c.fixed.y);
    EXPECT_DOUBLE_EQ(sx, c.scaleX);
    EXPECT_DOUBLE_EQ(sy, c.scaleY);
    IKVBound* result = feedback.Stop();
    ASSERT_NE(result, nullptr);
    EXPECT_DOUBLE_EQ(result->GetXMin(), c.xmin);
    EXPECT_DOUBLE_EQ(result->GetXMax(), c.xmax);
    EXPECT_DOUBLE_EQ(result->GetYMin(), c.ymin);
    EXPECT_DOUBLE_EQ(result->GetYMax(), c.ymax);
    result->Release();
  }
}

TEST(ResizeFeedback, EachMoveErasesTheOldRectangleAndDrawsTheNewOnTheWindow) {
  kvtest::CallLogDisplay log;
  kvtest::UprightPixelMap(&log.transform);
  IKVResizeFeedback feedback;
  feedback.PutResizeEdge(IKVResizeFeedback::KVRIGHT);
  IKVBound box(0, 10, 0, 5);
  feedback.Start(&log, &box, {0, 0});
  feedback.MoveTo({20, 0});
  // This is the whole log, so Start draws nothing itself. The first move therefore begins with the
  // original rectangle, and both rectangles share one drawing session between getting and
  // releasing the window DC.
  const std::vector<std::string> expected = {
      "getwnddc", "puthdc 77", "start -10000 16711680 rop10", "bound 0 10 0 5",
      "bound 0 20 0 5", "finish", "releasewnddc 77"};
  EXPECT_EQ(log.calls, expected);
  IKVBound* result = feedback.Stop();
  EXPECT_EQ(log.calls.size(), expected.size());  // Stop draws nothing
  result->Release();
}

TEST(ResizeFeedback, RefusesCallsWithoutAGesture) {
  kvtest::CallLogDisplay log;
  IKVResizeFeedback feedback;
  EXPECT_EQ(feedback.Stop(), nullptr);
  IKVBound box(0, 10, 0, 5);
  feedback.Start(nullptr, &box, {0, 0});
  feedback.Start(&log, nullptr, {0, 0});
  feedback.MoveTo({1, 1});
  // Neither refused Start may leave a half-open gesture, or the move would draw and Stop would
  // return a box.
  EXPECT_EQ(feedback.Stop(), nullptr);
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
