#pragma once
// A bottom-up merge sort driven by a three-way comparison. It finishes and
// stays within the array whatever the comparison answers (tolerance
// comparisons are not transitive); for a consistent comparison every element
// that compares less ends before the others, equal ones keep their order.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace KV::paths {

// compare(a, b) < 0 puts a before b.
template <class T, class Compare>
void MergeSort(std::vector<T>& items, Compare compare) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) (*to)[k++] = compare((*from)[j], (*from)[i]) < 0 ? (*from)[j++] : (*from)[i++];
      while (i < mid) (*to)[k++] = (*from)[i++];
      while (j < hi) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  if (from != &items) items.swap(*from);
}

}  // namespace KV::paths
