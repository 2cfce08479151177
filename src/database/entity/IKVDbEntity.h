#pragma once
// The drawing-entity interface every entity of a database implements: curves,
// groups, pictures, texts, barcodes, multi-curves, points, G-code and the 3D
// items. The operations stand in their fixed order.
#include <cstdint>

#include "foundation/lists/IUnknow.h"
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKV3DBound;
class IKVArrange;
class IKVAttribute;
class IKVBound;
class IKVDisplay;
class IKVLayer;
class IKVPropertyEdit;
class IKVStream;
class IKVSymbol;

// An IUnknow, so that entities travel in an IKVSet.
class KV_API IKVDbEntity : public IUnknow {
 public:
  enum KVDBTYPE : int32_t {
    KVDBPOINT = 1,
    KVDBCURVE = 2,
    KVDBIMAGE = 3,
    KVDBTEXT = 4,
    KVDBBARCODE = 5,  // 1D and 2D alike
    KVDBMULTICURVE = 6,
    KVDBGROUP = 7,
    KVDBGCODE = 8,
    KVDB3DSURFACE = 9,
    KVDB3DPOLYLINE = 10,
    KVDB3DTOOLPATH = 11,
    KVDB3DBEZIER = 12,
    KVDB3DPOINT = 13,
  };

  // The record tag the entity is stored and recreated under.
  virtual const char* GetClassNameA() = 0;
  virtual void* GetRawObject() = 0;
  virtual void Release() = 0;
  virtual KVDBTYPE GetType() = 0;
  virtual IKVDbEntity* Clone() = 0;
  // Copies other's whole state when it is another entity of this class.
  virtual void Clonefrom(IKVDbEntity* other) = 0;
  virtual bool Write(IKVStream* stream) = 0;
  // False when the record is short or damaged or names a class that does not exist.
  virtual bool Read(IKVStream* stream) = 0;
  // Draws offset by (dx, dy) in symbol, or in the layer's symbol when it is null.
  virtual void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                    short mode) = 0;
  virtual void Move(double dx, double dy) = 0;
  virtual void Rotate(const KVGePoint& base, double angle) = 0;
  virtual void Scale(const KVGePoint& base, double sx, double sy) = 0;
  virtual void Mirror(const KVGePoint& p1, const KVGePoint& p2) = 0;
  // New boxes that the caller releases; null when there is none.
  virtual IKVBound* GetBound() = 0;
  virtual IKVBound* GetArrayBound() = 0;
  virtual IKVBound* GetExtendBound() = 0;
  virtual IKV3DBound* Get3DBound() = 0;
  virtual bool IsOn(const KVGePoint& pt, double tol) = 0;
  virtual bool IsIntersectBound(IKVBound* box) = 0;
  virtual bool IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                      double tol) = 0;
  virtual bool IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                  IKVBound* box) = 0;
  virtual IKVLayer* GetLayer() = 0;
  virtual void PutLayer(IKVLayer* layer) = 0;
  virtual IKVArrange* GetArrange() = 0;
  virtual IKVAttribute* GetAttribute() = 0;
  virtual long GetOrderID() = 0;
  virtual void SetOrderID(long id) = 0;
  virtual bool GetIsSpecialShow() = 0;
  virtual void SetIsSpecialShow(bool on) = 0;
  // The entity's own property page, or null.
  virtual IKVPropertyEdit* GetPropertyEdit() = 0;

 protected:
  // Entities are ended with Release(), never deleted through the interface.
  virtual ~IKVDbEntity() = default;
};
