#pragma once
// An owned, ordered list of operations, each ended with Release.
#include <memory>
#include <vector>

#include "document/undo/IKVOperation.h"

namespace KV::doc {

struct OperationRelease {
  void operator()(IKVOperation* op) const { op->Release(); }
};
using OperationPtr = std::unique_ptr<IKVOperation, OperationRelease>;

// Releases every operation from the first to the last and empties the list.
inline void ReleaseInOrder(std::vector<OperationPtr>& operations) {
  for (OperationPtr& op : operations) op.reset();
  operations.clear();
}

}  // namespace KV::doc
