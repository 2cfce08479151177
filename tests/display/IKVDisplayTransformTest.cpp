#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplayTransform.h"

namespace {

struct Box {
  double xmin, xmax, ymin, ymax;
};

Box Fitted(IKVDisplayTransform& t) {
  Box b{};
  t.GetFittedBounds(b.xmin, b.xmax, b.ymin, b.ymax);
  return b;
}

Box Visible(IKVDisplayTransform& t) {
  Box b{};
  t.GetVisibleBounds(b.xmin, b.xmax, b.ymin, b.ymax);
  return b;
}

void ExpectBox(const Box& b, double xmin, double xmax, double ymin, double ymax) {
  EXPECT_DOUBLE_EQ(b.xmin, xmin);
  EXPECT_DOUBLE_EQ(b.xmax, xmax);
  EXPECT_DOUBLE_EQ(b.ymin, ymin);
  EXPECT_DOUBLE_EQ(b.ymax, ymax);
}

TEST(DisplayTransform, DefaultsFitToTheFrameAspect) {
  IKVDisplayTransform t;
  long l, r, tp, b;
  t.GetFrame(l, r, tp, b);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 800);
  EXPECT_EQ(tp, 0);
  EXPECT_EQ(b, 600);
  ExpectBox(Visible(t), -100, 1100, -100, 700);
  ExpectBox(Fitted(t), -100, 1100, -150, 750);
  EXPECT_DOUBLE_EQ(t.GetResolution(), 1.5);
  double nearZ, farZ;
  t.GetDepth(nearZ, farZ);
  EXPECT_EQ(nearZ, -3000);
  EXPECT_EQ(farZ, 3000);
  EXPECT_EQ(t.GetOpenGLViewHeight(), 0);
}

TEST(DisplayTransform, OffsetFrameFitsAndMapsPixels) {
  IKVDisplayTransform t;
  t.SetFrame(10, 410, 20, 320);
  ExpectBox(Fitted(t), -100, 1100, -150, 750);
  EXPECT_DOUBLE_EQ(t.GetResolution(), 3.0);
  double sx, sy;
  t.FromMapPoint(500, 300, 77, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 210);
  EXPECT_DOUBLE_EQ(sy, 170);
  EXPECT_DOUBLE_EQ(t.ToPoints(30), 10);
}

TEST(DisplayTransform, ToMapPointInvertsFromMapPoint) {
  IKVDisplayTransform t;
  t.SetFrame(10, 410, 20, 320);
  const long pixels[][2] = {{10, 20}, {210, 170}, {409, 319}, {-5, 1000}};
  for (const auto& p : pixels) {
    double x, y, z = 9;
    t.ToMapPoint(p[0], p[1], x, y, z);
    EXPECT_EQ(z, 0.0);
    double sx, sy;
    t.FromMapPoint(x, y, 0, sx, sy);
    EXPECT_NEAR(sx, p[0], 1e-9);
    // The map y runs from the frame bottom, the pixel y from its top.
    EXPECT_NEAR(sy, p[1], 1e-9);
  }
}

TEST(DisplayTransform, FrameAndVisibleCornersAreOrdered) {
  IKVDisplayTransform t;
  t.SetFrame(800, 0, 600, 0);
  long l, r, tp, b;
  t.GetFrame(l, r, tp, b);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 800);
  EXPECT_EQ(tp, 0);
  EXPECT_EQ(b, 600);
  t.SetVisibleBounds(10, 0, 5, -5);
  ExpectBox(Visible(t), 0, 10, -5, 5);
  // 800x600 frame, 10x10 box: the y scale (60) is the smaller one.
  ExpectBox(Fitted(t), -5.0 / 3.0, 10 + 5.0 / 3.0, -5, 5);
}

TEST(DisplayTransform, TieOfScalesLeavesNoMargin) {
  IKVDisplayTransform t;
  t.SetVisibleBounds(0, 80, 0, 60);
  ExpectBox(Fitted(t), 0, 80, 0, 60);
  EXPECT_DOUBLE_EQ(t.GetResolution(), 0.1);
}

TEST(DisplayTransform, ZoomLimitsRevertTheRequest) {
  struct Case {
    double x1, x2, y1, y2;
    bool kept;
  } cases[] = {
      {0, 1600000, 0, 1200000, true},      // 2000 units per pixel: 1000 units = 0.5 px
      {0, 1700000, 0, 1200000, false},     // 1000 units below half a pixel
      {0, 5e-9, 0, 5e-9, false},           // smaller than 1e-8 both ways
      {0, 5e-9, 0, 2e-8, true},            // the larger side counts
      {0, 1e32, 0, 1, false},              // refused outright
      {1e32, 0, 0, 1, false},              // also with the corners swapped
  };
  for (const Case& c : cases) {
    IKVDisplayTransform t;
    t.SetVisibleBounds(c.x1, c.x2, c.y1, c.y2);
    if (c.kept)
      ExpectBox(Visible(t), c.x1, c.x2, c.y1, c.y2);
    else
      ExpectBox(Visible(t), -100, 1100, -100, 700);
  }
}

// Corners from a damaged file: no side that is not a finite number reaches the fit.
TEST(DisplayTransform, NonFiniteRequestsAreRefused) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x1, x2, y1, y2;
  } cases[] = {
      {nan, 10, 0, 10}, {0, 10, 0, nan}, {-inf, 10, 0, 10}, {inf, -inf, 0, 10},
      {1e308, -1e308, 0, 10}, {0, 10, -1e308, 1e308},
  };
  for (const Case& c : cases) {
    IKVDisplayTransform t;
    t.SetVisibleBounds(c.x1, c.x2, c.y1, c.y2);
    ExpectBox(Visible(t), -100, 1100, -100, 700);
    ExpectBox(Fitted(t), -100, 1100, -150, 750);
  }
}

TEST(DisplayTransform, ZeroSizedVisibleRectangleKeepsLastFit) {
  IKVDisplayTransform t;
  t.SetVisibleBounds(5, 5, 0, 100);
  ExpectBox(Visible(t), 5, 5, 0, 100);
  ExpectBox(Fitted(t), -100, 1100, -150, 750);
  EXPECT_DOUBLE_EQ(t.GetResolution(), 1.5);
}

TEST(DisplayTransform, PutZoomResolutionScalesAboutTheCentre) {
  IKVDisplayTransform t;
  t.PutZoomResolution(2.0);
  ExpectBox(Visible(t), -700, 1700, -500, 1100);
  ExpectBox(Fitted(t), -700, 1700, -600, 1200);
  // No zoom limits: far beyond the zoom-out limit.
  t.PutZoomResolution(1e6);
  EXPECT_GT(t.GetResolution(), 2000.0);
  // A factor that gives no finite rectangle changes nothing.
  const Box before = Visible(t);
  for (double factor : {std::nan(""), std::numeric_limits<double>::infinity(), 1e306}) {
    t.PutZoomResolution(factor);
    ExpectBox(Visible(t), before.xmin, before.xmax, before.ymin, before.ymax);
    EXPECT_TRUE(std::isfinite(t.GetResolution()));
  }
  // A negative factor keeps the corners in order.
  t.PutZoomResolution(-1.0);
  ExpectBox(Visible(t), before.xmin, before.xmax, before.ymin, before.ymax);
}

// A minimised window divides by nothing and keeps the last fit and conversions.
TEST(DisplayTransform, MinimisedFrameKeepsLastValues) {
  IKVDisplayTransform t;
  double sx0, sy0, x0, y0, z0;
  t.FromMapPoint(500, 300, 0, sx0, sy0);
  t.ToMapPoint(400, 300, x0, y0, z0);
  t.SetFrame(0, 0, 0, 600);
  ExpectBox(Fitted(t), -100, 1100, -150, 750);
  EXPECT_DOUBLE_EQ(t.GetResolution(), 1.5);
  double sx, sy, x, y, z;
  t.FromMapPoint(1, 2, 0, sx, sy);
  t.ToMapPoint(7, 9, x, y, z);
  EXPECT_EQ(sx, sx0);
  EXPECT_EQ(sy, sy0);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  EXPECT_TRUE(std::isfinite(t.ToPoints(10)));
  // The zoom-in limit holds while minimised too.
  t.SetVisibleBounds(0, 5e-9, 0, 5e-9);
  ExpectBox(Visible(t), -100, 1100, -100, 700);
  // A request made while minimised is fitted once the window has pixels again.
  t.SetVisibleBounds(0, 80, 0, 60);
  ExpectBox(Visible(t), 0, 80, 0, 60);
  t.SetFrame(0, 800, 0, 600);
  ExpectBox(Fitted(t), 0, 80, 0, 60);
}

TEST(DisplayTransform, MatricesAndTransform3DPoint) {
  IKVDisplayTransform t;
  double m[16];
  t.GetTransformMatrix(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0);
  // Rotation by a quarter turn about z, then a shift of (10, 20, 30).
  double r[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  t.SetTransformMatrix(r);
  KVGe3DPoint pts[2] = {KVGe3DPoint(1, 0, 0), KVGe3DPoint(0, 2, 3)};
  pts[1].flag = 7;
  t.Transform3DPoint(pts, 2);
  EXPECT_DOUBLE_EQ(pts[0].x, 10);
  EXPECT_DOUBLE_EQ(pts[0].y, 21);
  EXPECT_DOUBLE_EQ(pts[0].z, 30);
  EXPECT_DOUBLE_EQ(pts[1].x, 8);
  EXPECT_DOUBLE_EQ(pts[1].y, 20);
  EXPECT_DOUBLE_EQ(pts[1].z, 33);
  EXPECT_EQ(pts[1].flag, 7);
  double s[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  t.SetTransformMatrix2(s);
  double back[16];
  t.GetTransformMatrix2(back);
  EXPECT_EQ(back[0], 2.0);
  t.GetTransformMatrix(back);
  EXPECT_EQ(back[12], 10.0);
}

TEST(DisplayTransform, ProjectionLoadsCarryViewportAndOrtho) {
  IKVDisplayTransform t;
  struct Seen {
    int loads = 0;
    KVGLProjection last;
  } seen;
  t.GetImpl()->SetProjectionLoader(
      [](const KVGLProjection& p, void* c) {
        auto* s = static_cast<Seen*>(c);
        ++s->loads;
        s->last = p;
      },
      &seen);
  t.SetFrame(10, 410, 20, 320);
  EXPECT_EQ(seen.loads, 1);
  EXPECT_EQ(seen.last.viewport[0], 10);
  EXPECT_EQ(seen.last.viewport[1], 20);
  EXPECT_EQ(seen.last.viewport[2], 400);
  EXPECT_EQ(seen.last.viewport[3], 300);
  EXPECT_EQ(seen.last.ortho[2], -150);
  EXPECT_EQ(seen.last.ortho[5], 3000);
  t.SetOpenGLViewHeight(500);
  EXPECT_EQ(seen.last.viewport[1], 180);
  t.SetVisibleBounds(0, 1e32, 0, 1);  // refused: no load
  EXPECT_EQ(seen.loads, 2);
  double m[16] = {};
  t.SetTransformMatrix(m);  // takes effect at the next load
  EXPECT_EQ(seen.loads, 2);
  t.SetDepth(-1, 1);
  EXPECT_EQ(seen.loads, 3);
  EXPECT_EQ(seen.last.modelView[0], 0.0);
}

}  // namespace
