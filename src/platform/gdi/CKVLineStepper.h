#pragma once
// Steps the pixels of a one-pixel line (Bresenham, the minor coordinate of
// pixel i is round-half-up of i * minor / major), visiting only the pixels
// inside a box: the box is found in closed form first, so far-off end points
// cost nothing and no coordinate leaves 64 bits.
#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace kvp {

using KVInt128 = __int128;

template <class T>
T FloorDivT(T a, T b) {  // b > 0
  T q = a / b;
  if ((a % b) != 0 && a < 0) --q;
  return q;
}
template <class T>
T CeilDivT(T a, T b) {
  return -FloorDivT<T>(-a, b);
}

struct KVBox {
  int32_t left, top, right, bottom;  // right and bottom outside
};

// The pixels i = first .. first + count - 1 of the line whose major
// coordinate a0 + sa i lies in [aMin, aMax] and whose minor coordinate
// b0 + sb m(i) lies in [bMin, bMax], with m and the remainder at first.
// T is wide enough for 2 A B-sized products.
template <class T>
bool ClipLine(int64_t a0, int64_t b0, int64_t A, int64_t B, int64_t sa, int64_t sb, int64_t n,
              int64_t aMin, int64_t aMax, int64_t bMin, int64_t bMax, int64_t* first,
              int64_t* count, int64_t* m, int64_t* rem) {
  T iLo = sa > 0 ? aMin - a0 : a0 - aMax;
  T iHi = sa > 0 ? aMax - a0 : a0 - aMin;
  iLo = std::max<T>(iLo, 0);
  iHi = std::min<T>(iHi, n - 1);
  if (iLo > iHi) return false;
  const T mLo = sb > 0 ? bMin - b0 : b0 - bMax;
  const T mHi = sb > 0 ? bMax - b0 : b0 - bMin;
  if (B == 0 || A == 0) {
    if (mLo > 0 || mHi < 0) return false;
  } else {
    // m(i) >= mLo  <=>  i >= ceil((2A mLo - A) / 2B)
    iLo = std::max<T>(iLo, CeilDivT<T>(2 * static_cast<T>(A) * mLo - A, 2 * static_cast<T>(B)));
    // m(i) <= mHi  <=>  2iB + A < 2A (mHi + 1)
    iHi = std::min<T>(
        iHi, CeilDivT<T>(2 * static_cast<T>(A) * (mHi + 1) - A, 2 * static_cast<T>(B)) - 1);
    if (iLo > iHi) return false;
  }
  *first = static_cast<int64_t>(iLo);
  *count = static_cast<int64_t>(iHi - iLo) + 1;
  *m = 0;
  *rem = A;
  if (A > 0) {
    const T num = 2 * static_cast<T>(*first) * B + A;
    *m = static_cast<int64_t>(num / (2 * static_cast<T>(A)));
    *rem = static_cast<int64_t>(num % (2 * static_cast<T>(A)));
  }
  return true;
}

// The visible run of a line's pixels: pixel i = first .. first + count - 1
// is at major coordinate a + sa (i - first); the minor coordinate starts at
// b and steps by sb whenever rem, stepped by twoB, reaches twoA.
struct KVLineSpan {
  bool xMajor = true;
  int32_t a = 0, b = 0, sa = 1, sb = 1;
  int64_t first = 0, count = 0, rem = 0, twoA = 0, twoB = 0;
};

// The run of the line from (x0, y0) toward (x1, y1) that lies in the box; n
// is the major length, plus one with last. Returns n; span->count is 0 when
// no pixel is visible.
inline int64_t LineSpanOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool last,
                          const KVBox& box, KVLineSpan* span) {
  const int64_t dx = static_cast<int64_t>(x1) - x0;
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int64_t a0 = xMajor ? x0 : y0;
  const int64_t b0 = xMajor ? y0 : x0;
  const int64_t da = xMajor ? dx : dy;
  const int64_t db = xMajor ? dy : dx;
  const int64_t A = da < 0 ? -da : da;
  const int64_t B = db < 0 ? -db : db;
  const int64_t sa = da < 0 ? -1 : 1;
  const int64_t sb = db < 0 ? -1 : 1;
  const int64_t n = A + (last ? 1 : 0);
  span->count = 0;
  if (n == 0) return 0;
  const int64_t aMin = xMajor ? box.left : box.top;
  const int64_t aMax = (xMajor ? box.right : box.bottom) - 1;
  const int64_t bMin = xMajor ? box.top : box.left;
  const int64_t bMax = (xMajor ? box.bottom : box.right) - 1;
  if (aMin > aMax || bMin > bMax) return n;
  int64_t first = 0;
  int64_t count = n;
  int64_t m = 0;
  int64_t rem = A;
  const bool inside = x0 >= box.left && x0 < box.right && y0 >= box.top && y0 < box.bottom &&
                      x1 >= box.left && x1 < box.right && y1 >= box.top && y1 < box.bottom;
  if (!inside) {
    constexpr int64_t kSmall = int64_t{1} << 29;
    const bool small = A < kSmall && B < kSmall && a0 > -kSmall && a0 < kSmall && b0 > -kSmall &&
                       b0 < kSmall && aMin > -kSmall && aMax < kSmall && bMin > -kSmall &&
                       bMax < kSmall;
    const bool visible = small ? ClipLine<int64_t>(a0, b0, A, B, sa, sb, n, aMin, aMax, bMin,
                                                   bMax, &first, &count, &m, &rem)
                               : ClipLine<KVInt128>(a0, b0, A, B, sa, sb, n, aMin, aMax, bMin,
                                                    bMax, &first, &count, &m, &rem);
    if (!visible) return n;
  }
  span->xMajor = xMajor;
  span->a = static_cast<int32_t>(a0 + sa * first);
  span->b = static_cast<int32_t>(b0 + sb * m);
  span->sa = static_cast<int32_t>(sa);
  span->sb = static_cast<int32_t>(sb);
  span->first = first;
  span->count = count;
  span->rem = rem;
  span->twoA = 2 * A;
  span->twoB = 2 * B;
  return n;
}

// plot(x, y, i) for the pixels i = 0 .. n - 1 of the line from (x0, y0) toward
// (x1, y1) that lie in the box; n is the major length, plus one with last.
// Returns n.
template <class Plot>
int64_t StepLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool last, const KVBox& box,
                 Plot&& plot) {
  KVLineSpan span;
  const int64_t n = LineSpanOf(x0, y0, x1, y1, last, box, &span);
  // One loop per major axis, so the stepping tests no axis per pixel.
  auto step = [&](auto xMajorAxis) {
    int32_t a = span.a;
    int32_t b = span.b;
    int64_t rem = span.rem;
    for (int64_t k = 0; k < span.count; ++k) {
      if constexpr (decltype(xMajorAxis)::value) {
        plot(a, b, span.first + k);
      } else {
        plot(b, a, span.first + k);
      }
      a += span.sa;
      rem += span.twoB;
      if (rem >= span.twoA) {
        rem -= span.twoA;
        b += span.sb;
      }
    }
  };
  if (span.xMajor) {
    step(std::true_type{});
  } else {
    step(std::false_type{});
  }
  return n;
}

// Steps the index at through a run of count pixels: major each pixel, minor
// as well whenever rem, stepped by twoB, reaches twoA.
template <class Paint>
void PaintRun(uint32_t* origin, int64_t at, int64_t count, int64_t major, int64_t minor,
              int64_t rem, int64_t twoA, int64_t twoB, Paint&& paint) {
  for (int64_t k = count; k > 0; --k) {
    paint(origin[at]);
    at += major;
    rem += twoB;
    if (rem >= twoA) {
      rem -= twoA;
      at += minor;
    }
  }
}

// paint(pixel) for the pixels of the line (as StepLine visits them, the last
// one left out) that lie in the box, in a buffer whose pixel (x, y) is
// origin[y * stride + x]: the index steps along the run, so no pixel needs
// its own address arithmetic or clip test. Returns the major length.
template <class Paint>
int64_t PaintLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const KVBox& box,
                  uint32_t* origin, int64_t stride, Paint&& paint) {
  const bool inside = x0 >= box.left && x0 < box.right && y0 >= box.top && y0 < box.bottom &&
                      x1 >= box.left && x1 < box.right && y1 >= box.top && y1 < box.bottom;
  if (inside) {
    // Every pixel is visible: the run starts at the first end.
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(y1) - y0;
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    const int64_t sx = dx < 0 ? -1 : 1;
    const int64_t sy = dy < 0 ? -stride : stride;
    const int64_t at = y0 * stride + x0;
    if (ax >= ay) {
      PaintRun(origin, at, ax, sx, sy, ax, 2 * ax, 2 * ay, paint);
      return ax;
    }
    PaintRun(origin, at, ay, sy, sx, ay, 2 * ay, 2 * ax, paint);
    return ay;
  }
  KVLineSpan span;
  const int64_t n = LineSpanOf(x0, y0, x1, y1, false, box, &span);
  if (span.count == 0) return n;
  const int64_t x = span.xMajor ? span.a : span.b;
  const int64_t y = span.xMajor ? span.b : span.a;
  const int64_t major = span.xMajor ? span.sa : span.sa * stride;
  const int64_t minor = span.xMajor ? span.sb * stride : span.sb;
  PaintRun(origin, y * stride + x, span.count, major, minor, span.rem, span.twoA, span.twoB,
           paint);
  return n;
}

}  // namespace kvp
