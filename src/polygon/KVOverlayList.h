#pragma once
// The index rules of the engine's owning lists, kept in one place: a get or a
// removal at a bad index does nothing, an insert at a bad index appends, and a
// removal from a group's contour list at a bad index removes the last contour.
#include <cstddef>
#include <vector>

namespace KV::overlaylist {

template <class T>
T* At(std::vector<T>& list, long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

template <class T>
const T* At(const std::vector<T>& list, long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

template <class T>
void InsertAt(std::vector<T>& list, long index, T value) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    list.push_back(std::move(value));
  else
    list.insert(list.begin() + index, std::move(value));
}

template <class T>
void RemoveAt(std::vector<T>& list, long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  list.erase(list.begin() + index);
}

// A group's contour list: an index outside the list removes the last contour.
template <class T>
void RemoveContourAt(std::vector<T>& list, long index) {
  if (list.empty()) return;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) index = static_cast<long>(list.size()) - 1;
  list.erase(list.begin() + index);
}

// Removes from the last element to the first, then frees the storage.
template <class T>
void RemoveAll(std::vector<T>& list) {
  while (!list.empty()) list.pop_back();
  list.shrink_to_fit();
}

}  // namespace KV::overlaylist
