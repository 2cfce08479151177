#pragma once
// The state every entity holds (layer, arrangement, attribute list, order id,
// special-show flag), the record pieces every entity shares and the drawing
// and bound rules of the 2D entities. Entity implementations inherit it.
#include <cstdint>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/values/KVGeValueTypes.h"

class IKV3DBound;
class IKVBound;
class IKVDisplay;
class IKVGeCurve;
class IKVLayer;
class IKVPropertyEdit;
class IKVStream;
class IKVSymbol;

// The operations an entity implementation provides for the forwarding of
// KVDbEntityFacade.h, declared once; each class defines them in its source.
#define KV_DBENTITY_IMPL_DECLARE(Impl)                                                     \
  void CopyFrom(const Impl& other);                                                       \
  bool Write(IKVStream* stream) const;                                                    \
  bool Read(IKVStream* stream);                                                           \
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);    \
  void Move(double dx, double dy);                                                        \
  void Rotate(const KVGePoint& base, double angle);                                       \
  void Scale(const KVGePoint& base, double sx, double sy);                                \
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);                                  \
  IKVBound* GetBound() const;                                                             \
  IKVBound* GetArrayBound() const;                                                        \
  IKVBound* GetExtendBound() const;                                                       \
  IKV3DBound* Get3DBound() const;                                                         \
  bool IsOn(const KVGePoint& pt, double tol) const;                                       \
  bool IsIntersectBound(IKVBound* box) const;                                             \
  bool IsOn3D(double(&matrix)[16], double zmin, double zmax, const KVGePoint& pt,        \
              double tol) const;                                                          \
  bool IsIntersectBound3D(double(&matrix)[16], double zmin, double zmax, IKVBound* box)  \
      const

namespace KV::db {

class CKVDbEntityCore {
 public:
  IKVLayer* GetLayer() const { return layer_; }
  void PutLayer(IKVLayer* layer) { layer_ = layer; }
  // Both are created empty (the arrangement disabled) on the first call.
  IKVArrange* GetArrange();
  IKVAttribute* GetAttribute();
  long GetOrderID() const { return orderId_; }
  void SetOrderID(long id) { orderId_ = ClampToInt32(id); }
  bool GetIsSpecialShow() const { return specialShow_; }
  void SetIsSpecialShow(bool on) { specialShow_ = on; }
  IKVPropertyEdit* GetPropertyEdit() { return nullptr; }

  // The symbol an entity draws with: the argument, else the layer's; the
  // layer's special symbol for a special-show entity in mode 0. Null: nothing.
  static IKVSymbol* ResolveSymbol(IKVLayer* layer, bool specialShow, IKVSymbol* symbol,
                                  short mode);

 protected:
  CKVDbEntityCore() = default;
  CKVDbEntityCore(const CKVDbEntityCore&) = delete;
  CKVDbEntityCore& operator=(const CKVDbEntityCore&) = delete;
  ~CKVDbEntityCore() = default;

  // i32 order id, u8 special-show flag.
  bool WriteHead(IKVStream* stream) const;
  bool ReadHead(IKVStream* stream);
  // The attribute list, then the arrangement, each behind a presence byte;
  // a presence byte 0 releases the object the entity had.
  bool WriteAttachments(IKVStream* stream) const;
  bool ReadAttachments(IKVStream* stream);
  // The closing byte 1; read and not tested.
  static bool WriteEnd(IKVStream* stream);
  static bool ReadEnd(IKVStream* stream);

  // Layer, order id and special-show flag as they are, deep copies of the
  // attribute list and the arrangement (a missing one stays missing).
  void CopyCoreFrom(const CKVDbEntityCore& other);

  IKVSymbol* ResolveSymbol(IKVSymbol* symbol, short mode) const {
    return ResolveSymbol(layer_, specialShow_, symbol, mode);
  }
  // The order-number label at anchor + (dx, dy), when the layer shows order
  // numbers and is an ordinary drawing layer.
  void DrawOrderLabel(IKVDisplay* display, const KVGePoint& anchor, double dx, double dy,
                      IKVSymbol* symbol) const {
    DrawOrderLabel(display, layer_, orderId_, anchor, dx, dy, symbol);
  }
  static void DrawOrderLabel(IKVDisplay* display, IKVLayer* layer, int32_t orderId,
                             const KVGePoint& anchor, double dx, double dy, IKVSymbol* symbol);
  // The same at a point in space, offset already applied (the 3D entities).
  void DrawOrderLabelAt(IKVDisplay* display, const KVGe3DPoint& at, IKVSymbol* symbol) const {
    DrawOrderLabelAt(display, layer_, orderId_, at, symbol);
  }
  static void DrawOrderLabelAt(IKVDisplay* display, IKVLayer* layer, int32_t orderId,
                               const KVGe3DPoint& at, IKVSymbol* symbol);

  // Calls visit(x, y) with the draw offset of every further array copy
  // ((x - x0 + dx, y - y0 + dy)) when the arrangement exists and is enabled
  // and box is not null; false when no walk started.
  template <class Visit>
  bool WalkArrayCopies(IKVBound* box, double dx, double dy, Visit&& visit) const;
  // Every further copy drawn by draw(x, y) between one StartDrawing in the
  // display's simple-array symbol and one FinishDrawing.
  template <class DrawOne>
  void DrawArrayCopies(IKVDisplay* display, IKVBound* box, double dx, double dy,
                       DrawOne&& draw) const;

  // box grown to cover the copies of the enabled arrangement; box itself.
  IKVBound* GrowByArrangement(IKVBound* box) const;
  // A 3D box with the limits of box and z from 0 to 0; box is released.
  static IKV3DBound* FlatBound3D(IKVBound* box);
  // The curve densified with step 0.3 as points with z = 0 (the 3D hit tests).
  static std::vector<KVGe3DPoint> FlatPoints(IKVGeCurve* curve);

  IKVLayer* layer_ = nullptr;
  Owned<IKVArrange> arrange_;
  Owned<IKVAttribute> attribute_;
  int32_t orderId_ = 0;
  bool specialShow_ = false;

 private:
  bool StartArrayWalk(IKVBound* box, double& x0, double& y0) const;
  static void StartArraySymbol(IKVDisplay* display);
  static void FinishArraySymbol(IKVDisplay* display);
};

template <class Visit>
bool CKVDbEntityCore::WalkArrayCopies(IKVBound* box, double dx, double dy,
                                      Visit&& visit) const {
  double x0 = 0.0, y0 = 0.0;
  if (!StartArrayWalk(box, x0, y0)) return false;
  double x = 0.0, y = 0.0;
  while (arrange_->NextRegion(x, y)) visit(x - x0 + dx, y - y0 + dy);
  return true;
}

template <class DrawOne>
void CKVDbEntityCore::DrawArrayCopies(IKVDisplay* display, IKVBound* box, double dx, double dy,
                                      DrawOne&& draw) const {
  double x0 = 0.0, y0 = 0.0;
  if (!StartArrayWalk(box, x0, y0)) return;
  StartArraySymbol(display);
  double x = 0.0, y = 0.0;
  while (arrange_->NextRegion(x, y)) draw(x - x0 + dx, y - y0 + dy);
  FinishArraySymbol(display);
}

}  // namespace KV::db
