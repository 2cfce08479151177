// Envelope feedback: the rubber rectangle, its result and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVNewEnvelopeFeedback.h"
#include "geometry/curves/IKVBound.h"

namespace {

// Drags a rectangle from a press point to the pointer and checks both the box returned by Stop and
// the drawing calls on the way. The box is normalised, so a drag to the left still gives a minimum
// below its maximum. Stop ends the gesture and passes ownership of the box to the caller.
TEST(NewEnvelopeFeedback, RubberRectangleFromThePressToThePointer) {
  kvtest::CallLogDisplay log;
  IKVNewEnvelopeFeedback feedback;
  EXPECT_EQ(feedback.Stop(), nullptr);
  feedback.Start(&log, {10, 20});
  feedback.MoveTo({4, 30});
  feedback.MoveTo({2, 25});
  IKVBound* box = feedback.Stop();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetXMin(), 2);
  EXPECT_EQ(box->GetXMax(), 10);
  EXPECT_EQ(box->GetYMin(), 20);
  EXPECT_EQ(box->GetYMax(), 25);
  box->Release();
  // Each move draws the old box to erase it, then the new one. The first move's old box is the
  // bare press point.
  EXPECT_EQ(log.CallsStartingWith("bound"),
            (std::vector<std::string>{"bound 10 10 20 20", "bound 4 10 20 30", "bound 4 10 20 30",
                                      "bound 2 10 20 25"}));
  EXPECT_EQ(log.CallsStartingWith("start"), (std::vector<std::string>(2, "start -10000 0 rop10")));
  EXPECT_EQ(feedback.Stop(), nullptr);  // the gesture is over
}

TEST(NewEnvelopeFeedback, ReleasedWherePressedGivesNull) {
  kvtest::CallLogDisplay log;
  IKVNewEnvelopeFeedback feedback;
  feedback.Start(&log, {10, 20});
  // Both sides are 5e-7 long, which counts as no movement.
  feedback.MoveTo({10 + 5e-7, 20 - 5e-7});
  EXPECT_EQ(feedback.Stop(), nullptr);
  // One side long enough is a rectangle.
  feedback.Start(&log, {10, 20});
  feedback.MoveTo({10, 22});
  IKVBound* line = feedback.Stop();
  ASSERT_NE(line, nullptr);
  line->Release();
}

}  // namespace
