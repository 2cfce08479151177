/*
 * Works out marker geometry as plain numbers and issues no OpenGL calls, so the caller does the
 * drawing. The 2D strokes are computed straight in window pixels. The 3D arrow takes two steps:
 * ArrowMatrix builds a placement matrix, and BuildArrowCone uses it to carry a cone modelled along
 * the x axis to its place. Nothing is kept between calls.
 */
#include "display/gl/KVGLMarkers.h"

#include <cmath>

#include "foundation/values/KVMatrix.h"
#include "foundation/values/KVVectorAngle.h"

namespace KV::disp {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double k7PiOver6 = 3.665191429188092;
constexpr double kDegree = 0.017453292519943295;
constexpr double kArrowWing = 8.0;     // pixels, whatever the point size
constexpr int kCircleStep = 30;        // degrees between the circle's vertices
constexpr int kConeFacets = 12;
constexpr double kOppositeTolerance = 1e-4;

}  // namespace

std::vector<KVScreenStroke> ScreenMarker(int type, double sx, double sy, double s, double angle) {
  std::vector<KVScreenStroke> strokes;
  switch (type) {
    case 1:
      strokes.push_back({{{sx - s, sy - s}, {sx + s, sy - s}, {sx + s, sy + s}, {sx - s, sy + s},
                          {sx - s, sy - s}},
                         false});
      break;
    case 2:
      // The corners of case 1 in the opposite order: down the left side first, which is
      // counter-clockwise because window y grows downwards.
      strokes.push_back({{{sx - s, sy - s}, {sx - s, sy + s}, {sx + s, sy + s}, {sx + s, sy - s},
                          {sx - s, sy - s}},
                         true});
      break;
    case 3: {
      KVScreenStroke circle;
      circle.filled = true;
      // Counting down from 360 gives the counter-clockwise turn with y downwards: after (sx + s,
      // sy) comes 330 degrees, at sy - s / 2. Both 360 and 0 are visited, so the 13 vertices close
      // the ring.
      for (int a = 360; a >= 0; a -= kCircleStep)
        circle.pixels.emplace_back(sx + s * std::cos(a * kDegree), sy + s * std::sin(a * kDegree));
      strokes.push_back(std::move(circle));
      break;
    }
    case 4:
      strokes.push_back({{{sx - s, sy}, {sx + s, sy}}, false});
      strokes.push_back({{{sx, sy - s}, {sx, sy + s}}, false});
      break;
    case 5: {
      // Integer divisions of the whole half size, toward zero.
      const double t = std::trunc(2.0 * s / 3.0), u = std::trunc(s / 3.0);
      // For s = 8 this gives t = 5, u = 2 and v = 4: the apex is 5 pixels above the centre, the
      // base 2 below it and 8 wide.
      const double v = std::trunc(s / 2.0);
      strokes.push_back({{{sx, sy - t}, {sx - v, sy + u}, {sx + v, sy + u}, {sx, sy - t}}, false});
      break;
    }
    case 6:
    case 7: {
      // The wings point 150 and 210 degrees away from angle, so they trail the tip at (sx, sy). At
      // angle 0 they end about 7 pixels to the left, 4 above and 4 below; the sines are subtracted
      // because y grows downwards. The half size s plays no part.
      const double w1 = angle + kPi - kPiOver6;
      const double w2 = angle + k7PiOver6;
      strokes.push_back({{{std::trunc(sx + kArrowWing * std::cos(w1)),
                           std::trunc(sy - kArrowWing * std::sin(w1))},
                          {sx, sy},
                          {std::trunc(sx + kArrowWing * std::cos(w2)),
                           std::trunc(sy - kArrowWing * std::sin(w2))}},
                         false});
      break;
    }
    default:
      break;
  }
  return strokes;
}

void ArrowMatrix(const KVGe3DPoint& point, const KVGe3DPoint& direction, double m[16]) {
  // Expects direction to be of unit length, since it is compared with (-1, 0, 0) itself. In that
  // case the cross product shrinks to zero and can't serve as an axis.
  const bool opposite = std::fabs(direction.x + 1.0) < kOppositeTolerance &&
                        std::fabs(direction.y) < kOppositeTolerance &&
                        std::fabs(direction.z) < kOppositeTolerance;
  // (1, 0, 0) x direction, or a quarter-turn axis when the two are opposite.
  const KVGe3DPoint axis = opposite ? KVGe3DPoint(0, 1, 0)
                                    : KVGe3DPoint(0, -direction.z, direction.y);
  const double angle = KV::CalVectorAngle(1.0f, 0.0f, 0.0f, static_cast<float>(direction.x),
                                          static_cast<float>(direction.y),
                                          static_cast<float>(direction.z));
  double rotation[16], translation[16];
  KVCreateRotateMatrix(angle, axis.x, axis.y, axis.z, rotation);
  KVCreateTranslateMatrix(point.x, point.y, point.z, translation);
  // If the translation came first, the turn about the origin would swing the point away from its
  // place.
  KVMultiplyMatrix(translation, rotation, m);
}

std::vector<KVGeTriangleGrid> BuildArrowCone(const KVGe3DPoint& tip, double length,
                                             const double m[16]) {
  std::vector<KVGeTriangleGrid> facets(kConeFacets);
  const double radius = length / 3.0;
  for (int i = 0; i < kConeFacets; ++i) {
    const double a = i * kPiOver6;
    KVGeTriangleGrid& f = facets[static_cast<size_t>(i)];
    // The tip is used as given while the base points go through m, so m must have been built for
    // this same point or the facets won't meet the base correctly.
    f.pt[0] = tip;
    // Modelled with the tip at the origin and the base behind it: length 9 gives radius 3, and
    // facet 0 has base points (-9, 3, 0) and about (-9, 2.6, 1.5).
    const KVGe3DPoint b1(-length, radius * std::cos(a), radius * std::sin(a));
    const KVGe3DPoint b2(-length, radius * std::cos(a + kPiOver6), radius * std::sin(a + kPiOver6));
    KVMultiplyMatrix(b1, m, f.pt[1]);
    KVMultiplyMatrix(b2, m, f.pt[2]);
    // Set after the multiplications because b1 and b2 are built from coordinates alone and don't
    // have the tip's flag.
    f.pt[1].flag = f.pt[2].flag = tip.flag;
  }
  return facets;
}

}  // namespace KV::disp
