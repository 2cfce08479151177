// Move feedback: the copy follows the pointer under its constraint and is
// handed over, erased, at Stop.
#include <gtest/gtest.h>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVMoveFeedback.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// Runs a move gesture from Start through MoveTo to Stop, first on a recording display and then on
// a real pixel surface. The geometry passed to Start keeps its coordinates, and the entity that
// Stop returns belongs to the caller, who must release it. Calls made without a successful Start
// have to leave the display untouched.
struct MoveCase {
  unsigned char constraint;
  double dx, dy;
};

TEST(MoveFeedback, TheCopyMovesUnderItsConstraint) {
  // Constraint 1 zeroes the x offset and 2 zeroes the y offset, while 9, like 0, leaves both free.
  const MoveCase cases[] = {{0, 5, 7}, {1, 0, 7}, {2, 5, 0}, {9, 5, 7}};
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.constraint));
    kvtest::CallLogDisplay log;
    IKVGePolyline line;
    line.Add({1, 1});
    line.Add({3, 2});
    IKVMoveFeedback feedback;
    feedback.PutConstraint(c.constraint);
    feedback.Start(&log, &line, {0, 0});
    feedback.MoveTo({2, 3});
    // Offsets run from the start point, not from the previous move: (0, 0) to (5, 7) gives 5 and
    // 7, not the sum 7 and 10.
    feedback.MoveTo({5, 7});
    double dx = 0, dy = 0;
    feedback.GetCurrentOffset(dx, dy);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
    IKVGeEntity* moved = feedback.Stop(0);
    ASSERT_NE(moved, nullptr);
    auto* copy = static_cast<IKVGePolyline*>(moved);
    EXPECT_EQ(copy->GetAt(1).x, 3 + c.dx);
    EXPECT_EQ(copy->GetAt(1).y, 2 + c.dy);
    EXPECT_EQ(line.GetAt(1).x, 3);  // the original stays
    moved->Release();
    EXPECT_EQ(feedback.Stop(0), nullptr);
  }
}

TEST(MoveFeedback, OnlyTheCopyAtTheStartStaysOnTheWindow) {
  kvtest::WindowDisplay window;
  kvtest::UprightPixelMap(window.display->GetDisplayTransform());
  IKVGePolyline line;
  line.Add({20, 20});
  line.Add({80, 60});
  line.Add({40, 90});
  IKVMoveFeedback feedback;
  feedback.Start(window.display, &line, {20, 20});
  feedback.MoveTo({50, 30});
  EXPECT_GT(window.CountNotWhite(), 50u);
  feedback.MoveTo({90, 70});
  IKVGeEntity* moved = feedback.Stop(0);
  ASSERT_NE(moved, nullptr);
  moved->Release();
  // Left behind: the copy at the start, which the first move drew over the
  // shape itself (the view repaints the moved shape).
  IKVSymbol pen;
  // The colour has to match what the gesture left behind, since a second not-xor pass turns a
  // pixel white again only with the same colour.
  pen.PutColor(0xFF0000);
  pen.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  const long hdc = window.display->GetWndDC();
  window.display->PuthDC(hdc);
  window.display->StartDrawing(IKVDisplay::kGdiOverlayDC, &pen);
  window.display->Draw(&line, 0, 0, 0);
  window.display->FinishDrawing();
  window.display->ReleaseWndDC(hdc);
  EXPECT_EQ(window.CountNotWhite(), 0u);
}

TEST(MoveFeedback, IgnoresANullDisplayOrGeometry) {
  kvtest::CallLogDisplay log;
  IKVGePolyline line;
  IKVMoveFeedback feedback;
  feedback.Start(nullptr, &line, {0, 0});
  feedback.Start(&log, nullptr, {0, 0});
  feedback.MoveTo({1, 1});
  EXPECT_EQ(feedback.Stop(0), nullptr);
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
