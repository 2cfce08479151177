#pragma once
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "database/base/KVDbBase.h"
#include "document/selection/IKVSelection.h"
#include "foundation/symbol/IKVSymbol.h"

class IKVDatabase;

class CKVSelection {
 public:
  static constexpr uint32_t kFrameColour = 0x0000FF;
  static constexpr float kFrameWidth = 2.0f;
  static constexpr uint32_t kCrossColour = 0xFF0000;
  static constexpr uint32_t kHandleColour = 0x1F0000;
  static constexpr float kHandleSize = 2.0f;
  // A box smaller than this both ways is a point-sized selection.
  static constexpr double kPointSized = 1e-14;
  // The arms of the centre cross and the gap of the handles, in pixels.
  static constexpr double kCrossPixels = 8.0;
  static constexpr double kHandleGapPixels = 3.0;
  // The machine-view kind whose display counts as transformed.
  static constexpr long kMachine3D = 2;

  CKVSelection();
  ~CKVSelection();
  CKVSelection(const CKVSelection&) = delete;
  CKVSelection& operator=(const CKVSelection&) = delete;

  void Add(long id);
  void Remove(long id);
  void Clear();
  bool IsSelected(long id) const { return selected_.count(id) != 0; }
  long GetCount() const { return static_cast<long>(ids_.size()); }
  long GetSelect(long i) const;
  IKVDbEntity* GetEntity(long i) const;
  IKVBound* GetBound() const;
  IKVBound* GetExtendBound() const;
  IKVSelection::KVTrackerLocation HitTest(double x, double y, double tol) const;
  long QueryCursor(IKVSelection::KVTrackerLocation location) const;
  void Refresh(IKVDisplay* display);
  unsigned char GetShowHandle() const { return handleMode_; }
  void PutShowHandle(unsigned char mode) { handleMode_ = mode; }

  // The database whose shape table the ids are looked up in.
  void SetRefDatabase(IKVDatabase* database) { database_ = database; }
  IKVDatabase* GetRefDatabase() const { return database_; }
  // Tells the kind of the view's machine view (0 without one).
  void SetMachineKindQuery(std::function<long()> query) { machineKind_ = std::move(query); }

 private:
  IKVDbEntity* Find(long id) const;
  // The union of the boxes the getter gives for the selected entities on
  // visible layers.
  IKVBound* UnionOf(IKVBound* (IKVDbEntity::*box)()) const;
  bool IsTransformed(IKVDisplay* display) const;
  void DrawCross(IKVDisplay* display, IKVBound* box, double resolution);
  void DrawHandles(IKVDisplay* display, IKVBound* box, double resolution);

  std::vector<long> ids_;
  std::unordered_set<long> selected_;
  IKVDatabase* database_ = nullptr;
  unsigned char handleMode_ = 2;
  IKVSymbol frame_;
  IKVSymbol handle_;
  std::function<long()> machineKind_;
};
