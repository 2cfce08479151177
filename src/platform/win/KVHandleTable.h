#pragma once
// The objects behind the handles of one kind: a new object gets the next
// handle (from the first, in steps of 0x10, never reused); a null or unknown
// handle finds nothing. Usable from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kvp::win {

template <class Object, class Handle>
class HandleTable {
 public:
  explicit HandleTable(uintptr_t first) : next_(first) {}

  Handle Add(std::shared_ptr<Object> object) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const uintptr_t handle = next_;
    next_ += kStep;
    objects_.emplace(handle, std::move(object));
    return reinterpret_cast<Handle>(handle);
  }

  std::shared_ptr<Object> Find(Handle handle) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second;
  }

  // False for a handle the table does not hold.
  bool Remove(Handle handle) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return objects_.erase(reinterpret_cast<uintptr_t>(handle)) != 0;
  }

 private:
  static constexpr uintptr_t kStep = 0x10;

  mutable std::mutex mutex_;
  std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects_;
  uintptr_t next_;
};

}  // namespace kvp::win
