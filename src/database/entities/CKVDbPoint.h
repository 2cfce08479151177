#pragma once
#include "database/entity/CKVDbEntityCore.h"

class CKVDbPoint : public KV::db::CKVDbEntityCore {
 public:
  void CopyFrom(const CKVDbPoint& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  IKVBound* GetBound() const;
  IKVBound* GetArrayBound() const;
  IKVBound* GetExtendBound() const { return GetArrayBound(); }
  IKV3DBound* Get3DBound() const;
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(IKVBound* box) const;
  bool IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
              double tol) const;
  bool IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax, IKVBound* box) const;

  KVGePoint GetGePoint() const { return position_; }
  void SetGePoint(const KVGePoint& pt) { position_ = pt; }

 private:
  KVGePoint position_;
};
