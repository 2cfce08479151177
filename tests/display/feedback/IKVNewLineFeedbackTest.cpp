// Line feedback: the rubber segment, the polyline handed over and what it
// leaves on the window.
#include <gtest/gtest.h>

#include "display/feedback/FeedbackFixture.h"
#include "display/feedback/IKVNewLineFeedback.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

TEST(NewLineFeedback, StopHandsOverTwoPointsOrMore) {
  kvtest::WindowDisplay window;
  kvtest::UprightPixelMap(window.display->GetDisplayTransform());
  IKVNewLineFeedback feedback;
  feedback.Start(window.display, {10, 10});
  feedback.MoveTo({60, 40});
  EXPECT_EQ(feedback.Stop(0), nullptr);  // one point
  EXPECT_EQ(window.CountNotWhite(), 0u);

  feedback.Start(window.display, {10, 10});
  feedback.MoveTo({60, 40});
  feedback.AddPoint({60, 40});
  feedback.MoveTo({90, 120});
  IKVGePolyline* line = feedback.Stop(0);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GetCount(), 2);
  EXPECT_EQ(line->GetAt(1).x, 60);
  EXPECT_EQ(line->GetAt(1).y, 40);
  // The rubber segment is erased; the committed one stays until redrawn.
  EXPECT_GT(window.CountNotWhite(), 30u);
  KV::geom::Owned<IKVGePolyline> owned(line);
  IKVSymbol pen;
  pen.PutColor(0);
  pen.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  const long hdc = window.display->GetWndDC();
  window.display->PuthDC(hdc);
  window.display->StartDrawing(IKVDisplay::kGdiOverlayDC, &pen);
  window.display->DrawPolyline(line, 0, 0, 0);
  window.display->FinishDrawing();
  window.display->ReleaseWndDC(hdc);
  EXPECT_EQ(window.CountNotWhite(), 0u);

  // A new gesture makes a new polyline.
  feedback.Start(window.display, {5, 5});
  feedback.AddPoint({7, 9});
  IKVGePolyline* next = feedback.Stop(0);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetCount(), 2);
  next->Release();
}

}  // namespace
