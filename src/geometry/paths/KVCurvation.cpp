/*
 * Cuts a polyline into corners and pieces of similar radius, listed as index ranges into its
 * points. CurvationTable finds the corners first and lets AddPieces divide each run between them;
 * ShiftPieceBoundaries and MergeShortPieces then adjust the ranges. Merging compares lengths along
 * the ranges, so it runs after the shift has settled them. Neighbouring ranges share their
 * boundary point throughout.
 */
#include "geometry/paths/KVCurvation.h"

#include <cmath>

#include "foundation/util/KVNumberFunctions.h"
#include "geometry/curves/IKVGeCircArc.h"

namespace KV::paths {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kSameValue = 0.001;
constexpr double kNoLength = 1e-10;
constexpr uint16_t kPiece = 0;
constexpr uint16_t kCorner = 1;

double Direction(const KVGePoint& a, const KVGePoint& b) { return KV::GetDirectRadian(a.x, a.y, b.x, b.y); }

// Two directions can differ by more than half a turn although the real turn is small: 350 and 10
// degrees differ by 340, which folds to 20. The sign is lost, so left and right turns count alike.
double Fold(double turn) {
  turn = std::fabs(turn);
  return turn > kPi ? 2 * kPi - turn : turn;
}

// The turn at point i, between the segments into it and out of it.
double TurnAt(const std::vector<KVGePoint>& p, size_t i) {
  return Fold(Direction(p[i], p[i + 1]) - Direction(p[i - 1], p[i]));
}

// Measured along the points, not as the chord. A corner has first equal to last and gets 0, which
// keeps MergeShortPieces from merging anything into it.
double PathLength(const std::vector<KVGePoint>& p, const CurvationEntry& e) {
  double sum = 0.0;
  for (int32_t i = e.first; i < e.last; ++i)
    sum += std::hypot(p[static_cast<size_t>(i) + 1].x - p[static_cast<size_t>(i)].x,
                      p[static_cast<size_t>(i) + 1].y - p[static_cast<size_t>(i)].y);
  return sum;
}

CurvationEntry Entry(uint16_t kind, size_t first, size_t last, double value, uint16_t klass) {
  CurvationEntry e;
  e.kind = kind;
  e.first = static_cast<int32_t>(first);
  e.last = static_cast<int32_t>(last);
  e.value = value;
  e.klass = klass;
  return e;
}

// The pieces between two consecutive break points a < b.
void AddPieces(const std::vector<KVGePoint>& p, size_t a, size_t b, const CurvationSettings& s,
               IKVGeCircArc& circle, std::vector<CurvationEntry>& table) {
  struct Point {
    double value;
    uint16_t klass;
  };
  std::vector<Point> inner;
  // Only points strictly between the breaks are classed, each by the circle through it and its two
  // neighbours.
  for (size_t m = a + 1; m < b; ++m) {
    circle.Set3Point(p[m - 1], p[m], p[m + 1]);
    Point q{};
    ClassifyRadius(s, circle.GetRadius(), q.value, q.klass);
    inner.push_back(q);
  }
  // A piece without inner points reports the straight value's class.
  CurvationEntry piece = Entry(kPiece, a, a, s.straightValue, static_cast<uint16_t>(s.thresholds.size()));
  for (size_t j = 0; j < inner.size(); ++j) {
    const size_t m = a + 1 + j;
    // Set before the comparison, so a piece that ends here includes point m and the next one
    // starts at m too. With a = 0, b = 4 and inner values 100, 100, 10000 the pieces are 0 to 3
    // and 3 to 4.
    piece.last = static_cast<int32_t>(m);
    const Point& q = inner[j];
    if (j == 0) {
      piece.value = q.value;
      piece.klass = q.klass;
      continue;
    }
    // Inner values 100, 10000, 100 stay one piece, while 10000, 100, 10000 give three: a sharper
    // point breaks the piece even when it stands alone.
    if (std::fabs(q.value - piece.value) <= kSameValue) continue;
    // A single flatter point does not break a piece.
    if (q.value >= piece.value && j + 1 < inner.size() && std::fabs(inner[j + 1].value - piece.value) < kSameValue)
      continue;
    table.push_back(piece);
    piece = Entry(kPiece, m, m, q.value, q.klass);
  }
  piece.last = static_cast<int32_t>(b);
  table.push_back(piece);
}

// Where two pieces meet without a corner, the shared point moves back by one if the turn there is
// sharper: 0 to 3 and 3 to 4 become 0 to 2 and 2 to 4 when point 2 turns more than point 3. The
// first piece needs three points so that two remain.
void ShiftPieceBoundaries(const std::vector<KVGePoint>& p, std::vector<CurvationEntry>& table) {
  for (size_t k = 0; k + 1 < table.size(); ++k) {
    CurvationEntry& a = table[k];
    CurvationEntry& b = table[k + 1];
    if (a.kind != kPiece || b.kind != kPiece || a.last - a.first + 1 < 3 || b.last - b.first + 1 < 2) continue;
    const double t1 = TurnAt(p, static_cast<size_t>(a.last) - 1);
    const double t2 = TurnAt(p, static_cast<size_t>(b.first));
    if (t2 < t1) {
      --a.last;
      --b.first;
    }
  }
}

// Short means the straight distance between the end points. For up to three points that is enough;
// a piece with more must also end in nearly the direction it began, so a small loop or bend is
// kept.
bool Mergeable(const std::vector<KVGePoint>& p, const CurvationEntry& r, const CurvationSettings& s) {
  if (r.kind != kPiece) return false;
  const KVGePoint& f = p[static_cast<size_t>(r.first)];
  const KVGePoint& l = p[static_cast<size_t>(r.last)];
  const double dx = l.x - f.x, dy = l.y - f.y;
  if (!(dx * dx + dy * dy < s.shortLength * s.shortLength)) return false;
  if (r.last - r.first <= 2) return true;
  const size_t first = static_cast<size_t>(r.first), last = static_cast<size_t>(r.last);
  double diff = std::fabs(Direction(p[last - 1], p[last]) - Direction(p[first], p[first + 1])) * kRadToDeg;
  if (diff > 180) diff = 360 - diff;
  return diff <= s.cornerAngle;
}

// From the last entry to the first; an entry only ever merges away itself,
// so the entries before it are all still there.
void MergeShortPieces(const std::vector<KVGePoint>& p, const CurvationSettings& s,
                      std::vector<CurvationEntry>& table) {
  const size_t n = table.size();
  std::vector<size_t> next(n);
  for (size_t k = 0; k < n; ++k) next[k] = k + 1;
  std::vector<bool> removed(n, false);
  for (size_t k = n; k-- > 0;) {
    const CurvationEntry& r = table[k];
    if (!Mergeable(p, r, s)) continue;
    // The longer neighbour absorbs the piece and keeps its own value and class; on a tie the
    // earlier one does. With a corner or nothing on both sides the two lengths are 0 and the piece
    // stays.
    const double before = k > 0 ? PathLength(p, table[k - 1]) : 0.0;
    const double after = next[k] < n ? PathLength(p, table[next[k]]) : 0.0;
    if (before >= after && before > kNoLength) {
      table[k - 1].last = r.last;
    } else if (after > kNoLength) {
      table[next[k]].first = r.first;
    } else {
      continue;
    }
    removed[k] = true;
    // Links past the removed entry, so the entry before it finds the next one still present.
    if (k > 0) next[k - 1] = next[k];
  }
  size_t w = 0;
  for (size_t k = 0; k < n; ++k)
    if (!removed[k]) table[w++] = table[k];
  table.resize(w);
}

}  // namespace

// With the default settings a radius of 100 gives value 100 and class 0, and 250 gives 10000 and
// class 1.
void ClassifyRadius(const CurvationSettings& settings, double radius, double& value, uint16_t& klass) {
  for (size_t i = 0; i < settings.thresholds.size(); ++i) {
    if (radius <= settings.thresholds[i]) {
      value = settings.thresholds[i];
      klass = static_cast<uint16_t>(i);
      return;
    }
  }
  value = settings.straightValue;
  klass = static_cast<uint16_t>(settings.thresholds.size());
}

std::vector<CurvationEntry> CurvationTable(const std::vector<KVGePoint>& p, const CurvationSettings& s) {
  std::vector<CurvationEntry> table;
  const size_t n = p.size();
  // Too few points for a turn, so one entry covers them, with last = -1 for an empty list. It has
  // the corner class but the kind of a piece, so corners must be told by kind.
  if (n < 3) {
    CurvationEntry only = Entry(kPiece, 0, 0, s.straightValue, IKVCurvePath::kCornerClass);
    only.last = static_cast<int32_t>(n) - 1;
    table.push_back(only);
    return table;
  }
  std::vector<size_t> breaks{0};
  const double cornerTurn = s.cornerAngle * kDegToRad;
  for (size_t i = 1; i + 1 < n; ++i)
    if (TurnAt(p, i) > cornerTurn) breaks.push_back(i);
  breaks.push_back(n - 1);

  IKVGeCircArc circle;
  for (size_t k = 0; k + 1 < breaks.size(); ++k) {
    AddPieces(p, breaks[k], breaks[k + 1], s, circle, table);
    // The first and last breaks are the ends of the polyline, not corners, and get no entry.
    if (k + 2 < breaks.size())
      table.push_back(Entry(kCorner, breaks[k + 1], breaks[k + 1], 0.0, IKVCurvePath::kCornerClass));
  }
  ShiftPieceBoundaries(p, table);
  MergeShortPieces(p, s, table);
  return table;
}

}  // namespace KV::paths
