#pragma once
// Binary search over the running sums a walk along a curve adds up, so that a
// lookup starts its walk at the piece where the walk from the start would stop.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KV::geom {

// sums[k] is the running sum before piece k (sums[0] = 0), added in the walk's
// order; it never decreases until it turns NaN, and stays NaN from there on.
// Returns the first k for which reached(sums[k]) holds or the sum is NaN (a
// walk never stops on NaN, so it resumes there and goes on); sums.size() when
// there is none. reached must be monotone in the sum.
template <class Reached>
size_t FirstReached(const std::vector<double>& sums, size_t from, Reached&& reached) {
  const auto first = sums.begin() + static_cast<std::ptrdiff_t>(std::min(from, sums.size()));
  const auto it = std::partition_point(
      first, sums.end(), [&](double s) { return !(std::isnan(s) || reached(s)); });
  return static_cast<size_t>(it - sums.begin());
}

// The piece at which a walk stopping when the sum after a piece is reached
// (or at a piece whose sum before it is) starts: the one before the first sum
// reached, or the first piece.
inline size_t PieceBefore(size_t k) { return k == 0 ? 0 : k - 1; }

}  // namespace KV::geom
