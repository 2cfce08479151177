#pragma once
// A machine program inside a drawing: one element set (curves, speeds,
// outputs, delays, waits, settings, scans, points, function calls and the
// numbered functions). It shows and transforms the curves of its curve and
// rotary-polyline elements, and is its own property page.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"
#include "database/gcode/IKVGeGCodeSet.h"
#include "database/property/IKVPropertyEdit.h"

class CKVDbGCode;

class KV_API IKVDbGCode : public IKVDbEntity, public IKVPropertyEdit {
 public:
  IKVDbGCode();
  IKVDbGCode(const IKVDbGCode&) = delete;
  IKVDbGCode& operator=(const IKVDbGCode&) = delete;

  KV_DBENTITY_DECLARE();
  ~IKVDbGCode() override;

  // Does nothing; true.
  virtual bool OutputToFile(void* file);
  // Kept and copied, not stored.
  virtual bool GetIsInBuffer();
  virtual void SetIsInBuffer(bool inBuffer);
  virtual void SetExecToolOffset(KVGePoint offset);
  virtual void GetExecToolOffset(KVGePoint& offset);
  virtual void SetWorkCoordOID(short id);
  virtual short GetWorkCoordOID();

  // The property page (the entity's own IKVPropertyEdit interface).
  void SetRefDocument(IKVDocument* document) override;
  void SetFoucs(IKVPropertyEditManager* manager) override;
  void LostFocus() override;
  void UpdateData(bool save) override;
  void OnDataChange(long type, const char* page, const char* key, const char* value) override;
  void SetActivePage(const char* page) override;

  // The entity's own element set (never null; the entity keeps it).
  IKVGeGCodeSet* GetGeCodeSet();

  CKVDbGCode* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbGCode> impl_;
};
