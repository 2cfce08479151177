#pragma once
// Steps the pixels of a one-pixel line (Bresenham, the minor coordinate of
// pixel i is round-half-up of i * minor / major), visiting only the pixels
// inside a box: the box is found in closed form first, so far-off end points
// cost nothing and no coordinate leaves 64 bits.
#include <algorithm>
#include <cstdint>

namespace kvp {

using KVInt128 = __int128;

inline KVInt128 FloorDiv(KVInt128 a, KVInt128 b) {  // b > 0
  KVInt128 q = a / b;
  if ((a % b) != 0 && a < 0) --q;
  return q;
}
inline KVInt128 CeilDiv(KVInt128 a, KVInt128 b) { return -FloorDiv(-a, b); }

struct KVBox {
  int32_t left, top, right, bottom;  // right and bottom outside
};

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
  // Major axis: a0 + sa * i in [aMin, aMax].
  KVInt128 iLo = sa > 0 ? aMin - a0 : a0 - aMax;
  KVInt128 iHi = sa > 0 ? aMax - a0 : a0 - aMin;
  iLo = std::max<KVInt128>(iLo, 0);
  iHi = std::min<KVInt128>(iHi, n - 1);
  if (iLo > iHi) return n;
  // Minor axis: b0 + sb * m(i) in [bMin, bMax], m(i) = floor((2iB + A) / 2A).
  const KVInt128 mLo = sb > 0 ? bMin - b0 : b0 - bMax;
  const KVInt128 mHi = sb > 0 ? bMax - b0 : b0 - bMin;
  if (B == 0 || A == 0) {
    if (mLo > 0 || mHi < 0) return n;
  } else {
    // m(i) >= mLo  <=>  i >= ceil((2A mLo - A) / 2B)
    iLo = std::max<KVInt128>(iLo, CeilDiv(2 * static_cast<KVInt128>(A) * mLo - A, 2 * B));
    // m(i) <= mHi  <=>  2iB + A < 2A (mHi + 1)
    iHi = std::min<KVInt128>(
        iHi, CeilDiv(2 * static_cast<KVInt128>(A) * (mHi + 1) - A, 2 * B) - 1);
    if (iLo > iHi) return n;
  }
  const int64_t first = static_cast<int64_t>(iLo);
  const int64_t count = static_cast<int64_t>(iHi - iLo) + 1;
  int64_t m = 0;
  int64_t rem = 0;
  const int64_t twoA = 2 * A;
  const int64_t twoB = 2 * B;
  if (A > 0) {
    const KVInt128 num = 2 * static_cast<KVInt128>(first) * B + A;
    m = static_cast<int64_t>(num / twoA);
    rem = static_cast<int64_t>(num % twoA);
  }
  int64_t a = a0 + sa * first;
  int64_t b = b0 + sb * m;
  for (int64_t k = 0; k < count; ++k) {
    if (xMajor) {
      plot(static_cast<int32_t>(a), static_cast<int32_t>(b), first + k);
    } else {
      plot(static_cast<int32_t>(b), static_cast<int32_t>(a), first + k);
    }
    a += sa;
    rem += twoB;
    if (rem >= twoA) {
      rem -= twoA;
      b += sb;
    }
  }
  return n;
}

}  // namespace kvp
