#pragma once
// The table regions of one document: consecutive parts of a drawing longer
// than the machine table, kept in the document file after the database and
// dropped when the drawing changes.
#include <memory>

#include "platform/KVExport.h"

class CKVTableRegionManager;
class IKVDocument;
struct KVRegionData;

class KV_API IKVTableRegionManager {
 public:
  IKVTableRegionManager();
  virtual ~IKVTableRegionManager();
  IKVTableRegionManager(const IKVTableRegionManager&) = delete;
  IKVTableRegionManager& operator=(const IKVTableRegionManager&) = delete;

  // Listens to the document and to its view.
  void SetRefDocument(IKVDocument* document);
  short GetRegionNumbers();
  short GetActiveRegionNum();
  // False for a bad index; else data gets region n (its id list replaced).
  bool GetRegionData(short n, KVRegionData& data);
  // Deletes every region; region 0 becomes active.
  void Clear();
  void Release();

  CKVTableRegionManager* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVTableRegionManager> impl_;
};
