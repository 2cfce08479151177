#pragma once
// The selected entities of a document, by id in selection order: their
// bound, the tracker hit test of a selection tool with its cursors, and the
// selection marks the view draws after the entities.
#include <cstdint>
#include <memory>

#include "platform/KVExport.h"

class CKVSelection;
class IKVBound;
class IKVDbEntity;
class IKVDisplay;

class KV_API IKVSelection {
 public:
  // Where a point lies on the selection tracker; top is the side of the larger y.
  enum KVTrackerLocation : int32_t {
    KVTRACKERNONE = 0,
    KVTRACKERINSIDE = 1,
    KVTRACKERTOPLEFT = 2,
    KVTRACKERTOP = 3,
    KVTRACKERTOPRIGHT = 4,
    KVTRACKERLEFT = 5,
    KVTRACKERRIGHT = 6,
    KVTRACKERBOTTOMLEFT = 7,
    KVTRACKERBOTTOM = 8,
    KVTRACKERBOTTOMRIGHT = 9,
  };

  IKVSelection();
  virtual ~IKVSelection();
  IKVSelection(const IKVSelection&) = delete;
  IKVSelection& operator=(const IKVSelection&) = delete;

  // An id already selected is not added again.
  void Add(long id);
  void Remove(long id);
  void Clear();
  bool IsSelected(long id);
  long GetCount();
  // The i-th id; 0 for a bad index.
  long GetSelect(long i);
  // The i-th entity as the shape table holds it now; null for a bad index
  // or an id that names no entity (any longer).
  IKVDbEntity* GetEntity(long i);
  // New boxes (the caller releases them) of the selected entities on
  // visible layers; null when none contributes.
  IKVBound* GetBound();
  IKVBound* GetExtendBound();
  KVTrackerLocation HitTest(double x, double y, double tol);
  long QueryCursor(KVTrackerLocation location);
  void Refresh(IKVDisplay* display);
  // 0 no handles, 1 four corners, 2 eight handles.
  unsigned char GetShowHandle();
  void PutShowHandle(unsigned char mode);
  void* GetInnerObject();

  CKVSelection* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVSelection> impl_;
};
