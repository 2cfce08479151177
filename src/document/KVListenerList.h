#pragma once
// A list of listeners in registration order, not owned. Document listeners
// are registered once; command-manager and view listeners each time they are
// added. Notifications walk the list by index and read its length before
// each call, so a listener added during a call is called in the same walk.
#include <algorithm>
#include <vector>

namespace KV::doc {

template <class Listener>
class ListenerList {
 public:
  enum class Duplicates { kIgnored, kKept };

  explicit ListenerList(Duplicates duplicates) : duplicates_(duplicates) {}

  void Add(Listener* listener) {
    if (listener == nullptr) return;
    if (duplicates_ == Duplicates::kIgnored && Contains(listener)) return;
    items_.push_back(listener);
  }
  bool Remove(Listener* listener) {
    const auto it = std::find(items_.begin(), items_.end(), listener);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool RemoveAt(long index) {
    if (!IsIndex(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
  }
  Listener* GetAt(long index) const { return IsIndex(index) ? items_[index] : nullptr; }
  long GetCount() const { return static_cast<long>(items_.size()); }
  void RemoveAll() { items_.clear(); }
  bool Contains(Listener* listener) const {
    return std::find(items_.begin(), items_.end(), listener) != items_.end();
  }

  // Calls call(listener) on every registration in order.
  template <class Call>
  void ForEach(Call&& call) const {
    for (size_t i = 0; i < items_.size(); ++i) call(items_[i]);
  }
  // Calls call(listener) in order until one returns false; that false is
  // the result, true when every one returned true or there is none.
  template <class Call>
  bool AllOf(Call&& call) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!call(items_[i])) return false;
    }
    return true;
  }

 private:
  bool IsIndex(long index) const {
    return index >= 0 && static_cast<size_t>(index) < items_.size();
  }

  Duplicates duplicates_;
  std::vector<Listener*> items_;
};

}  // namespace KV::doc
