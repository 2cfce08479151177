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

// plot(x, y, i) for the pixels i = 0 .. n - 1 of the line from (x0, y0) toward
// (x1, y1) that lie in the box; n is the major length, plus one with last.
// Returns n.
template <class Plot>
int64_t StepLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool last, const KVBox& box,
                 Plot&& plot) {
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
  const int64_t twoA = 2 * A;
  const int64_t twoB = 2 * B;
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
  // One loop per major axis, so the stepping tests no axis per pixel.
  auto step = [&](auto xMajorAxis) {
    int32_t a = static_cast<int32_t>(a0 + sa * first);
    int32_t b = static_cast<int32_t>(b0 + sb * m);
    const int32_t da1 = static_cast<int32_t>(sa);
    const int32_t db1 = static_cast<int32_t>(sb);
    for (int64_t k = 0; k < count; ++k) {
      if constexpr (decltype(xMajorAxis)::value) {
        plot(a, b, first + k);
      } else {
        plot(b, a, first + k);
      }
      a += da1;
      rem += twoB;
      if (rem >= twoA) {
        rem -= twoA;
        b += db1;
      }
    }
  };
  if (xMajor) {
    step(std::true_type{});
  } else {
    step(std::false_type{});
  }
  return n;
}

}  // namespace kvp
