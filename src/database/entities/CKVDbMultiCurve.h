#pragma once
#include <cstdint>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/IKVGeCurve.h"

class CKVDbMultiCurve : public KV::db::CKVDbEntityCore {
 public:
  static constexpr uint32_t kDefaultFillColour = 0x7D7D7D;

  void CopyFrom(const CKVDbMultiCurve& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  IKVBound* GetBound() const;
  IKVBound* GetArrayBound() const { return GrowByArrangement(GetBound()); }
  IKVBound* GetExtendBound() const { return GetArrayBound(); }
  IKV3DBound* Get3DBound() const { return FlatBound3D(GetArrayBound()); }
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(IKVBound* box) const;
  bool IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
              double tol) const;
  bool IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax, IKVBound* box) const;

  void Add(IKVGeCurve* curve);
  void RemoveAt(long index);
  void SetAt(long index, IKVGeCurve* curve);
  IKVGeCurve* GetAt(long index) const;
  long GetCount() const { return static_cast<long>(curves_.size()); }
  void Clear() { curves_.clear(); }
  bool GetIsFill() const { return fill_; }
  void PutIsFill(bool fill) { fill_ = fill; }
  uint32_t GetFillColor() const { return fillColour_; }
  void PutFillColor(uint32_t colour) { fillColour_ = colour; }

 private:
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < curves_.size();
  }
  void DrawFill(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy);
  void DrawOutlines(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy) const;

  std::vector<KV::db::Owned<IKVGeCurve>> curves_;
  bool fill_ = true;
  uint32_t fillColour_ = kDefaultFillColour;
};
