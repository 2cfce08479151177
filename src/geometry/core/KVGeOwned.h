#pragma once
// Owning pointer for geometry and boxes, which end with Release().
#include <memory>

namespace KV::geom {

struct Releaser {
  template <class T>
  void operator()(T* p) const {
    if (p) p->Release();
  }
};

template <class T>
using Owned = std::unique_ptr<T, Releaser>;

}  // namespace KV::geom
