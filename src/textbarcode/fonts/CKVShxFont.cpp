/*
 * Runs the shape bytes of one character as a small pen program and turns the result into outline
 * curves at text height. ConvertToCurves resets the command budget, the curve count and the stop
 * flag, then calls Interpret, which calls itself for subshapes. Interpret works in font units:
 * straight moves gather in the state's pending points until a flush makes them one polyline, while
 * arcs and bulges become Bezier chains at once. Afterwards ConvertToCurves moves the above line to
 * y = 0, scales by height over above, and derives the metrics from the exact boxes of the scaled
 * curves. A font must be loaded first; without one the conversion returns false.
 */
#include "textbarcode/fonts/CKVShxFont.h"

#include <algorithm>
#include <cmath>

#include "geometry/tools/IKVBezierTool.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using Curves = CKVShxFont::Curves;

// Unit offsets of the sixteen vector directions.
constexpr double kDirections[16][2] = {
    {1, 0},   {1, 0.5},   {1, 1},   {0.5, 1},   {0, 1},  {-0.5, 1},  {-1, 1}, {-1, 0.5},
    {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1},  {1, -1}, {1, -0.5}};
// The three angle constants agree with each other: eight octants give kFullTurn, and 45 degrees
// times kRadiansPerDegree gives one octant. Change them together, or octant arcs and fractional
// arcs no longer meet at the same angles.
constexpr double kOctantAngle = 0.78539815;
constexpr double kFullTurn = 6.2831852;
constexpr double kRadiansPerDegree = 0.017453292222222222;
constexpr double kFractionDegrees = 0.17578125;  // 45 / 256
// A bulge byte of 127 thus means 1, a semicircle.
constexpr double kBulgeUnit = 0.007874015748031496;  // 1 / 127
constexpr size_t kMaxSavedPositions = 4;

// Bytes 0x80 to 0xFF become -128 to -1.
int8_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

bool Finite(const KVGePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The empty flag keeps the initial zeros out of the result: the first point sets all four sides,
// so a box far from the origin does not stretch to it.
struct Box {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool empty = true;
  void Add(double x, double y) {
    if (empty) {
      xmin = xmax = x;
      ymin = ymax = y;
      empty = false;
      return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  void Add(const Box& other) {
    if (other.empty) return;
    Add(other.xmin, other.ymin);
    Add(other.xmax, other.ymax);
  }
};

// The extremes of one coordinate of a cubic piece: its ends and the roots of
// its derivative inside the piece.
void CubicExtremes(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  // These are the coefficients of the derivative divided by 3, a*t^2 + b*t + c. For the ordinates
  // 0, 1, 1, 0 they are 0, -2 and 1, so the linear branch keeps t = 0.5, where the curve reaches
  // 0.75.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  auto keep = [&](double t) {
    if (t > 0.0 && t < 1.0) ts.push_back(t);
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) keep(-c / b);
    return;
  }
  const double d = b * b - 4 * a * c;
  // Without real roots the coordinate runs one way only, and the ends of the piece are its
  // extremes.
  if (d < 0) return;
  const double q = std::sqrt(d);
  keep((-b + q) / (2 * a));
  keep((-b - q) / (2 * a));
}

// The exact box of a polyline or Bezier chain, without sampling (arcs of
// any radius cost the same).
Box BoxOf(IKVGeCurve* curve) {
  Box box;
  if (curve->GetType() == IKVGeEntity::KVGEPOLYLINE) {
    auto* p = static_cast<IKVGePolyline*>(curve);
    for (long i = 0; i < p->GetCount(); ++i) box.Add(p->GetAt(i).x, p->GetAt(i).y);
    return box;
  }
  auto* b = static_cast<IKVGeBezier*>(curve);
  const long n = b->GetCount();
  if (n > 0) box.Add(b->GetAt(0).x, b->GetAt(0).y);
  // Neighbouring pieces share a point, hence the step of 3: four points make one piece, seven make
  // two.
  for (long i = 0; i + 3 < n; i += 3) {
    const KVGePoint p[4] = {b->GetAt(i), b->GetAt(i + 1), b->GetAt(i + 2), b->GetAt(i + 3)};
    box.Add(p[3].x, p[3].y);
    std::vector<double> ts;
    CubicExtremes(p[0].x, p[1].x, p[2].x, p[3].x, ts);
    CubicExtremes(p[0].y, p[1].y, p[2].y, p[3].y, ts);
    // Roots found for x are also evaluated for y and the other way round. That is harmless, since
    // each is a point on the curve and cannot widen the box beyond it.
    for (double t : ts) {
      const double u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      box.Add(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
              w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y);
    }
  }
  return box;
}

KVGePoint At(const KVGePoint& centre, double radius, double angle) {
  return KVGePoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
}

// Start octant, octant count and direction of an arc's direction byte.
void OctantsOf(uint8_t code, int& start, int& count, bool& clockwise) {
  // Bit 7 gives the direction, bits 4 to 6 the start and the low four bits the count. 0x12 is
  // start 1, count 2, counter-clockwise; 0x92 is the same clockwise, because the mask with 7
  // removes the sign bits that the shift brings in.
  const int value = Signed(code);
  clockwise = value < 0;
  start = (value >> 4) & 7;
  count = value & 15;
}

}  // namespace

bool CKVShxFont::Load(const std::string& path, double height) {
  height_ = height;
  font_ = KV::tb::LoadShxFont(path);
  return font_ != nullptr;
}

void CKVShxFont::Load(std::shared_ptr<const KV::tb::KVShxFontData> font, double height) {
  height_ = height;
  font_ = std::move(font);
}

CKVShxFont::KIND CKVShxFont::GetKind() const {
  return font_ ? static_cast<KIND>(font_->kind) : KVSHXNONE;
}

// Runs one shape against a state the caller owns. stopped_ ends the character at every nesting
// level, while the local ended flag leaves just this shape. A missing shape or too deep a nesting
// returns with the state untouched, and the calling shape goes on behind its 0x07 command.
void CKVShxFont::Interpret(uint32_t shape, State& state, Curves& out, int depth) {
  if (stopped_ || depth > kMaxSubshapeDepth) return;
  const uint8_t* bytes = nullptr;
  size_t available = 0;
  uint32_t length = 0;
  if (!font_->Definition(shape, &bytes, &available, &length)) return;
  // A length up to two bytes beyond the available ones is accepted; end, the smaller of both, then
  // bounds the reads.
  if (static_cast<size_t>(length) > available + 2) return;
  const int kind = font_->kind;
  const size_t n = length;
  // Operands are read only from bytes the definition and the file both hold.
  const size_t end = std::min(available, n);
  size_t pos = 0;
  // Outside unifonts the commands begin behind the first zero byte. Without such a byte pos lands
  // beyond end and the loop does not run.
  if (kind != KVSHXUNIFONT) {
    pos = static_cast<size_t>(std::find(bytes, bytes + end, 0) - bytes) + 1;
  }
  // Tests the last operand of the command at pos: with pos = 5, has(2) needs end to be at least 8.
  auto has = [&](size_t operands) { return pos + operands < end; };
  // The next (dx, dy) of a 0x09 or 0x0D list: false at the list's (0, 0)
  // end, or with ended set when the bytes run out before it.
  auto nextPair = [&](int8_t& dx, int8_t& dy, bool& ended) {
    if (pos + 1 >= end) {
      ended = true;
      return false;
    }
    dx = Signed(bytes[pos]);
    dy = Signed(bytes[pos + 1]);
    // The step comes before the test for (0, 0), so a finished list leaves pos on the next
    // command.
    pos += 2;
    return dx != 0 || dy != 0;
  };
  // Closes the current polyline. Anything that breaks the run of straight lines has to call this
  // first; otherwise later points would join on to the old ones.
  auto flush = [&] {
    if (state.pending.empty()) return;
    auto* polyline = new IKVGePolyline();
    for (const KVGePoint& p : state.pending) polyline->Add(p);
    out.emplace_back(polyline);
    ++curves_;
    state.pending.clear();
  };
  // A point that is no longer finite (a scale grown beyond all bounds) ends
  // the character.
  auto lineTo = [&](const KVGePoint& to) {
    if (!Finite(to)) {
      stopped_ = true;
      return;
    }
    // The start point is stored only for the first line of a run, so connected lines share one
    // polyline. With the pen up just the position changes.
    if (state.penDown) {
      if (state.pending.empty()) state.pending.push_back(state.point);
      state.pending.push_back(to);
    }
    state.point = to;
  };
  // Takes over the curve: it goes into out or is released here. With the pen up the curve is
  // dropped but the point still moves to its end, because the following commands are relative to
  // it.
  auto addCurve = [&](IKVGeCurve* curve, const KVGePoint& to) {
    if (!Finite(to) || !Finite(curve->GetStartPoint())) {
      curve->Release();
      stopped_ = true;
      return;
    }
    if (state.penDown) {
      out.emplace_back(curve);
      ++curves_;
    } else {
      curve->Release();
    }
    state.point = to;
  };
  auto arc = [&](const KVGePoint& centre, double radius, double start, double finish, bool cw) {
    addCurve(IKVBezierTool::ConvertCircleArc2Bezier(centre, radius, start, finish, cw),
             At(centre, radius, finish));
  };
  auto bulge = [&](int8_t dx, int8_t dy, int8_t b) {
    const KVGePoint p = state.point;
    const KVGePoint e(p.x + dx * state.scale, p.y + dy * state.scale);
    const double chord = std::hypot(e.x - p.x, e.y - p.y);
    // Both cases would divide by zero below, as h would be 0, so they become a straight line.
    if (b == 0 || chord == 0.0) {
      auto* line = new IKVGePolyline();
      line->Add(p);
      line->Add(e);
      addCurve(line, e);
      return;
    }
    const double c = chord / 2.0;
    // h is the signed height of the arc over its chord. For a chord of 10 and b = 127, c and h are
    // both 5, r is (25 + 25) / 10 = 5, and the centre is the middle of the chord.
    const double h = kBulgeUnit * b * chord * 0.5;
    const double r = (c * c + h * h) / (2.0 * std::fabs(h));
    // The arc runs counter-clockwise from f to g.
    const KVGePoint f = h > 0 ? p : e;
    const KVGePoint g = h > 0 ? e : p;
    // The centre lies on the chord's bisector, left of f -> g by r - |h|, so a
    // negative bulge mirrors the positive one and vertical chords bend too.
    const double d = r - std::fabs(h);
    KVGePoint centre((f.x + g.x) / 2.0, (f.y + g.y) / 2.0);
    if (std::fabs(d) >= 1e-9 * r) {
      centre.x += -(g.y - f.y) / chord * d;
      centre.y += (g.x - f.x) / chord * d;
    }
    const double start = std::atan2(f.y - centre.y, f.x - centre.x);
    const double finish = std::atan2(g.y - centre.y, g.x - centre.x);
    // A negative bulge is traced from e back to p, yet the pen must finish at e, so the end point
    // is passed separately instead of being taken from the curve.
    addCurve(IKVBezierTool::ConvertCircleArc2Bezier(centre, r, start, finish, false), e);
  };

  // Set by 0x0E for the next command. Commands that honour it still step over their operands,
  // which keeps pos on a command byte.
  bool skip = false;
  // The last of the n bytes is not run as a command.
  while (pos + 1 < n && pos < end) {
    // Both counters span all nesting levels, so subshapes that call further subshapes cannot
    // multiply the work. Curves made before the stop are kept.
    if (--budget_ < 0 || curves_ >= kMaxCurves) {
      stopped_ = true;
      break;
    }
    const uint8_t code = bytes[pos];
    const bool skipped = skip;
    skip = false;
    // The high half is the length, the low half the direction: 0x24 moves 2 units along direction
    // 4, straight up, times the scale.
    if (code >> 4) {
      if (!skipped) {
        const double step = (code >> 4) * state.scale;
        const double* dir = kDirections[code & 15];
        lineTo(KVGePoint(state.point.x + dir[0] * step, state.point.y + dir[1] * step));
      }
      pos += 1;
      continue;
    }
    // A break inside the switch leaves only the switch; this flag carries the end of the shape to
    // the test below it.
    bool ended = false;
    switch (code) {
      case 0x00:
        state.penDown = false;
        // False only when this is the last command the loop can run. Pending points then survive
        // for the final flush; at an earlier 0x00 they are dropped.
        if (pos + 2 < n) state.pending.clear();
        pos += 1;
        break;
      case 0x01:
        if (!skipped) state.penDown = true;
        pos += 1;
        break;
      case 0x02:
        if (!skipped) {
          state.penDown = false;
          flush();
        }
        pos += 1;
        break;
      case 0x03:
      case 0x04: {
        if (!has(1)) {
          ended = true;
          break;
        }
        const uint8_t k = bytes[pos + 1];
        if (!skipped) {
          // A divisor of 0 leaves the scale as it is.
          if (code == 0x04) {
            // The scale is part of the state, so a change made in an ordinary subshape stays in
            // force after it returns.
            state.scale *= k;
          } else if (k != 0) {
            state.scale /= k;
          }
        }
        pos += 2;
        break;
      }
      case 0x05:
        // A further save beyond the limit is ignored.
        if (!skipped && state.xs.size() < kMaxSavedPositions) {
          state.xs.push_back(state.point.x);
          state.ys.push_back(state.point.y);
        }
        pos += 1;
        break;
      case 0x06:
        if (!skipped) {
          if (!state.xs.empty()) {
            state.point = KVGePoint(state.xs.back(), state.ys.back());
            state.xs.pop_back();
            state.ys.pop_back();
          }
          // Needed even if nothing was saved: the next line starts a new polyline at the current
          // point.
          flush();
        }
        pos += 1;
        break;
      case 0x07: {
        // In a big font a zero operand announces the long form: a two-byte shape number (1 and 2
        // give 258), then x, y, width and height.
        if (kind == KVSHXBIGFONT && has(1) && bytes[pos + 1] == 0) {
          if (!has(7)) {
            ended = true;
            break;
          }
          const uint32_t sub = static_cast<uint32_t>(bytes[pos + 2]) * 256 + bytes[pos + 3];
          const double x = bytes[pos + 4], y = bytes[pos + 5];
          const double w = bytes[pos + 6], h = bytes[pos + 7];
          // The width is a divisor below.
          if (font_->width == 0) {
            stopped_ = true;
            ended = true;
            break;
          }
          // A fresh state and a separate list let the part be drawn at scale 1 from its own origin
          // and scaled alone; point, pen and scale of the caller stay as they were.
          State fresh;
          Curves own;
          Interpret(sub, fresh, own, depth + 1);
          const double above = font_->above > 0 ? font_->above : 1.0;
          for (auto& curve : own) {
            curve->Scale(KVGePoint(x, y), w / font_->width, h / above);
            out.push_back(std::move(curve));
          }
          pos += 8;
        } else if (kind == KVSHXSHAPES || kind == KVSHXBIGFONT) {
          if (!has(1)) {
            ended = true;
            break;
          }
          // Shares state and list, so the subshape continues at the current point and hands back
          // its pen, scale and position. Its closing flush also writes out the caller's pending
          // points.
          Interpret(bytes[pos + 1], state, out, depth + 1);
          pos += 2;
        } else if (kind == KVSHXUNIFONT) {
          if (!has(2)) {
            ended = true;
            break;
          }
          Interpret(static_cast<uint32_t>(bytes[pos + 1]) * 256 + bytes[pos + 2], state, out,
                    depth + 1);
          pos += 3;
        } else {
          ended = true;
        }
        break;
      }
      case 0x08:
        if (!has(2)) {
          ended = true;
          break;
        }
        if (!skipped) {
          lineTo(KVGePoint(state.point.x + Signed(bytes[pos + 1]) * state.scale,
                           state.point.y + Signed(bytes[pos + 2]) * state.scale));
        }
        pos += 3;
        break;
      case 0x09: {
        pos += 1;
        int8_t dx = 0, dy = 0;
        while (nextPair(dx, dy, ended)) {
          if (!skipped) {
            lineTo(KVGePoint(state.point.x + dx * state.scale, state.point.y + dy * state.scale));
          }
        }
        break;
      }
      case 0x0A: {
        if (!has(2)) {
          ended = true;
          break;
        }
        if (!skipped) {
          flush();
          int s = 0, count = 0;
          bool cw = false;
          OctantsOf(bytes[pos + 2], s, count, cw);
          const double radius = bytes[pos + 1] * state.scale;
          // Wraps into 0 to 7. Counts of 0 and 8 both lead back to s, which the test below turns
          // into a full circle.
          int e = cw ? s - count : s + count;
          if (cw && e < 0) e += 8;
          if (!cw && e >= 8) e -= 8;
          const double start = s * kOctantAngle;
          double finish = e * kOctantAngle;
          if (e == s) {
            finish = start + kFullTurn;
            cw = false;
          }
          // The current point lies on the arc at the start angle, so the centre is one radius back
          // from it. With radius 10 and octant byte 0x02 the centre is 10 to the left and the arc
          // ends 10 above that centre.
          const KVGePoint centre(state.point.x - radius * std::cos(start),
                                 state.point.y - radius * std::sin(start));
          arc(centre, radius, start, finish, cw);
        }
        pos += 3;
        break;
      }
      case 0x0B: {
        if (!has(5)) {
          ended = true;
          break;
        }
        if (!skipped) {
          flush();
          const uint8_t so = bytes[pos + 1], eo = bytes[pos + 2];
          const double radius = (bytes[pos + 3] * 256.0 + bytes[pos + 4]) * state.scale;
          int s = 0, count = 0;
          bool cw = false;
          OctantsOf(bytes[pos + 5], s, count, cw);
          int e = 0;
          double startDegrees = 0.0, endDegrees = 0.0;
          if (!cw) {
            // The last octant counts as begun, and eo says how far the arc runs into it. For s =
            // 0, count 2 and eo = 128, e is 1 and the end is 45 + 22.5 = 67.5 degrees. With eo = 0
            // that octant is complete, so e moves to 2 and the end is 90.
            e = s + count - 1;
            if (e > 8) e -= 8;
            if (eo == 0) e += 1;
            startDegrees = s * 45.0 + so * 45.0 * 0.00390625;
            endDegrees = e * 45.0 + eo * kFractionDegrees;
          } else {
            e = s - count + 1;
            if (e < 0) e += 8;
            if (eo == 0) e -= 1;
            startDegrees = s * 45.0 - so * 45.0 * 0.00390625;
            endDegrees = e * 45.0 - eo * kFractionDegrees;
          }
          const double start = startDegrees * kRadiansPerDegree;
          double finish = endDegrees * kRadiansPerDegree;
          // Start and finish would be the same angle here, so one full turn is added.
          if (e == s && so == 0 && eo == 0) {
            finish = start + kFullTurn;
            cw = false;
          }
          const KVGePoint centre(state.point.x - radius * std::cos(start),
                                 state.point.y - radius * std::sin(start));
          arc(centre, radius, start, finish, cw);
        }
        pos += 6;
        break;
      }
      case 0x0C:
        if (!has(3)) {
          ended = true;
          break;
        }
        if (!skipped) {
          flush();
          bulge(Signed(bytes[pos + 1]), Signed(bytes[pos + 2]), Signed(bytes[pos + 3]));
        }
        pos += 4;
        break;
      case 0x0D: {
        pos += 1;
        int8_t dx = 0, dy = 0;
        // Each pair is followed by its bulge byte, but the closing (0, 0) has none; nextPair stops
        // before one would be read.
        while (nextPair(dx, dy, ended)) {
          if (pos >= end) {
            ended = true;
            break;
          }
          const int8_t b = Signed(bytes[pos]);
          pos += 1;
          if (!skipped) {
            flush();
            bulge(dx, dy, b);
          }
        }
        break;
      }
      case 0x0E:
        skip = true;
        pos += 1;
        break;
      case 0x0F:
        // Ends this shape only; a calling shape goes on.
        if (!skipped) ended = true;
        pos += 1;
        break;
      default: pos += 1; break;
    }
    if (ended || stopped_) break;
  }
  // Lines drawn before an early end or a stop still reach the output.
  flush();
}

bool CKVShxFont::ConvertToCurves(uint32_t code, std::vector<IKVGeCurve*>& out, double& m1,
                                 double& m2, double& m3) {
  m1 = m2 = m3 = 0.0;
  if (!font_ || font_->kind == KVSHXNONE) return false;
  State state;
  // Owns the curves until the release at the end, so the early return frees whatever was made.
  Curves curves;
  budget_ = kMaxCommands;
  curves_ = 0;
  stopped_ = false;
  Interpret(code, state, curves, 0);
  if (curves.empty()) {
    // A shape that only moves the pen (a space) advances by that move, so
    // words keep their spaces.
    if (font_->first.count(code) != 0 && std::isfinite(state.point.x)) {
      // A pen that ends at x = 6 in a font with above 20 gives an advance of 3 at height 10. Moves
      // to the left give 0.
      const double above = font_->hasInfo && font_->above > 0 ? font_->above : 1.0;
      m1 = std::max(0.0, state.point.x) * height_ / above;
    }
    return false;
  }

  int above = font_->above;
  int below = font_->below;
  if (!font_->hasInfo || above == 0) {
    // Without font information the character's own top is the above line.
    double top = 0.0;
    for (auto& curve : curves) top = std::max(top, BoxOf(curve.get()).ymax);
    // The cap keeps the value within int, since a conversion out of range is undefined.
    above = static_cast<int>(std::min(std::trunc(top), 1e9));
    below = 1;
  }
  // A font whose above line is 0 is taken as 1 unit high.
  if (above <= 0) above = 1;
  const double factor = height_ / above;
  Box all;
  for (auto& curve : curves) {
    // Moving first puts the above line on the origin, which the scaling leaves in place. With
    // height 10 and above 20 the baseline goes from 0 to -20 and then to -10.
    curve->Move(0.0, -above);
    curve->Scale(KVGePoint(0.0, 0.0), factor, factor);
    all.Add(BoxOf(curve.get()));
  }
  if (below == 0) below = above / 4;
  // The gap after a character is height / (above / below); a font whose
  // quotient is 0 gets a gap of one height, one without below none.
  const int quotient = below > 0 ? std::max(1, above / below) : 0;
  // The quotient is a whole number: above 20 and below 6 give 3, and at height 10 a gap of 3.33.
  const double gap = quotient > 0 ? height_ / quotient : 0.0;
  m1 = all.xmax - all.xmin + gap;
  // The above line is y = 0 by now, so the lowest point negated is the depth.
  m2 = -all.ymin;
  m3 = m2 * 0.5;
  // From here the caller owns the curves.
  for (auto& curve : curves) out.push_back(curve.release());
  return true;
}
