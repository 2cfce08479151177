#pragma once
// The path of the machine's tool in space: six-component points in order,
// drawn by the display with or without direction marks. Stands alone or
// belongs to a 3D curve entity.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDb3DToolPath;

class KV_API IKVDb3DToolPath : public IKVDbEntity {
 public:
  IKVDb3DToolPath();
  IKVDb3DToolPath(const IKVDb3DToolPath&) = delete;
  IKVDb3DToolPath& operator=(const IKVDb3DToolPath&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb3DToolPath();

  void Add(KVGe6DPoint& point);
  // A negative index counts as 0; one at or past the end appends.
  void InsertAt(long index, KVGe6DPoint point);
  void SetAt(long index, KVGe6DPoint point);
  // A copy of the point; a default point for an index out of range.
  KVGe6DPoint GetAt(long index);
  void RemoveAt(long index);
  void Clear();
  long GetCount();
  bool GetShowDirect();
  void SetShowDirect(bool show);

  CKVDb3DToolPath* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb3DToolPath> impl_;
};
