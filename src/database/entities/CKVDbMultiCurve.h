/*
 * Declares an entity that owns an ordered list of curves with one fill flag and one fill colour
 * for all of them. Index arguments are checked through InList, so a bad index is ignored or
 * answered with null.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/core/IKVGeCurve.h"

class CKVDbMultiCurve : public KV::db::CKVDbEntityCore {
 public:
  static constexpr uint32_t kDefaultFillColour = 0x7D7D7D;

  KV_DBENTITY_IMPL_DECLARE(CKVDbMultiCurve);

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
  /* With three curves, indexes 0 to 2 pass while -1 and 3 fail. */
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < curves_.size();
  }
  void DrawFill(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy);
  void DrawOutlines(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy) const;

  /* The order matters: it is the order in the record, and the first curve gives the label its
     place. */
  std::vector<KV::db::Owned<IKVGeCurve>> curves_;
  bool fill_ = true;
  uint32_t fillColour_ = kDefaultFillColour;
};
