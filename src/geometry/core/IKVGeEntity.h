#pragma once
// The geometry interface every 2D and 3D geometry object implements.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKVStream;
class IKVBound;

class KV_API IKVGeEntity {
 public:
  enum KVGEOTYPE : int32_t {
    KVGEPOINT = 1,
    KVGEPOLYLINE = 2,
    KVGEBEZIER = 3,
    KVGECIRCARC = 4,
    KVGE3DPOINT = 5,
    KVGE3DPOLYLINE = 6,
    KVGE3DSURFACE = 9,
    KVGE3DBEZIER = 10,
    KVGECOMPOSITECURVE = 11,
  };

  virtual const char* GetClassNameA() = 0;
  virtual void* GetRawObject() = 0;
  virtual void Release() = 0;
  virtual KVGEOTYPE GetType() = 0;
  virtual IKVGeEntity* Clone() = 0;
  virtual void Clonefrom(IKVGeEntity* other) = 0;
  virtual bool Write(IKVStream* stream) = 0;
  virtual bool Read(IKVStream* stream) = 0;
  virtual IKVBound* GetBound() = 0;
  virtual bool IsOn(const KVGePoint& pt, double tol) = 0;
  virtual bool IsIntersectBound(IKVBound* box) = 0;
  virtual void Move(double dx, double dy) = 0;
  virtual void Rotate(const KVGePoint& base, double angle) = 0;
  virtual void Scale(const KVGePoint& base, double sx, double sy) = 0;
  virtual void Mirror(const KVGePoint& p1, const KVGePoint& p2) = 0;

 protected:
  // Geometry is ended with Release(), never deleted through the interface.
  virtual ~IKVGeEntity() = default;
};

namespace KV {
// A new, empty geometry object for a type code; null for codes without a class.
KV_API IKVGeEntity* CreateGeometry(IKVGeEntity::KVGEOTYPE type);
}  // namespace KV
