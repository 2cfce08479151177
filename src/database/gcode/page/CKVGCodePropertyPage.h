#pragma once
// The G-code entity's property page: one page "Common" with the entity's
// size, the position of a chosen base point of its box and its array copies.
// Edits become moves, scalings and arrangement changes of the entity,
// recorded for undo and announced to the document's listeners.
#include <cstdint>
#include <string>

#include "database/property/IKVPropertyEdit.h"
#include "foundation/values/KVGeValueTypes.h"

class IKVBound;
class IKVDbGCode;

class CKVGCodePropertyPage : public IKVPropertyEdit {
 public:
  // Which point of the entity's box the page shows and edits.
  enum BasePoint : uint8_t {
    kLeftTop = 1,
    kRightTop = 2,
    kCentre = 3,
    kLeftBottom = 4,
    kRightBottom = 5,
  };

  explicit CKVGCodePropertyPage(IKVDbGCode* entity) : entity_(entity) {}

  void SetRefDocument(IKVDocument* document) override { document_ = document; }
  void SetFoucs(IKVPropertyEditManager* manager) override { manager_ = manager; }
  void LostFocus() override;
  void UpdateData(bool save) override;
  void OnDataChange(long type, const char* page, const char* key, const char* value) override;
  void SetActivePage(const char*) override {}

  const std::string& GetRememberedPage() const { return activePage_; }
  BasePoint GetBasePoint() const { return basePoint_; }
  bool GetLockScale() const { return lockScale_; }

 private:
  void Fill();
  void Rebuild();
  void OnBasePointChange(const char* value);
  void OnPositionChange(const char* key, const char* value, bool alongX);
  void OnSizeChange(const char* key, const char* value, bool width);
  void OnArrayChange(const char* value);
  void OnArrangeCountChange(const char* key, const char* value, bool columns);
  void OnArrangeSpacingChange(const char* key, const char* value, bool columns);
  KVGePoint BasePointOf(IKVBound* box) const;
  // The entity's id in its document's shape table; 0 when it has none.
  long EntityId() const;
  void RecordMove(long id, double dx, double dy);
  void RecordScale(long id, const KVGePoint& base, double sx, double sy);
  void FireChange(long id, int type);
  void Refresh();

  IKVDbGCode* entity_;
  IKVDocument* document_ = nullptr;
  IKVPropertyEditManager* manager_ = nullptr;
  std::string activePage_;
  BasePoint basePoint_ = kLeftTop;
  bool lockScale_ = true;
};
