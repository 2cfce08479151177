/*
 * Database tests compare plain text and bytes instead of pictures and objects. An entity draws
 * into LogDisplay, which turns the calls it receives into log lines, and a test compares the
 * joined log with the text it expects. RecordOf and ReadInto take an entity to its stored bytes
 * and back through temporary files. The remaining helpers make or describe single objects, and
 * ProbePoint lets a test watch how its owner releases it.
 */
#pragma once
// Helpers of the database tests: a display that logs its calls as text,
// records of entities as bytes, owned entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbPoint.h"
#include "database/entity/IKVDbEntity.h"
#include "display/IKVDisplay.h"
#include "display/RecordingDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/text/KVNumbers.h"

namespace dbtest {

template <class T>
using Owned = KV::db::Owned<T>;

inline std::string Num(double v) { return kvp::Format("%g", v); }
inline std::string Colour(const IKVSymbol* s) {
  return s ? kvp::Format("%06x", static_cast<unsigned>(s->GetColor())) : std::string("null");
}

// Every call that sets the symbol or draws geometry, marks, fills or texts
// becomes one line of the log.
class LogDisplay : public kvtest::RecordingDisplay {
 public:
  // The two colours differ so that a "start" line shows which of the display's own symbols was
  // used, as in "start 808000" against "start 008000".
  static constexpr unsigned long kArrayColour = 0x808000;
  static constexpr unsigned long kTechnicColour = 0x008000;

  explicit LogDisplay(KVDISPLAYTYPE type = KVWINDISPLAY) : type_(type) {
    arraySymbol_.PutColor(kArrayColour);
    technicSymbol_.PutColor(kTechnicColour);
    transform_.SetFrame(0, 100, 0, 100);
    transform_.SetVisibleBounds(0, 100, 0, 100);  // one pixel per unit
  }
  ~LogDisplay() override = default;

  std::vector<std::string> log;
  std::string Joined() const {
    std::string out;
    for (const std::string& line : log) out += (out.empty() ? "" : " | ") + line;
    return out;
  }

  KVDISPLAYTYPE GetType() override { return type_; }
  void StartDrawing(long, IKVSymbol* symbol) override {
    // The pointer is kept, not a copy, because DrawPoint reads the angle from it later; the symbol
    // must therefore outlive the marks drawn with it.
    current_ = symbol;
    log.push_back("start " + Colour(symbol));
  }
  void FinishDrawing() override { log.push_back("finish"); }
  void Draw(IKVGeEntity* g, double dx, double dy, double dz) override {
    // Null geometry is logged as "draw g0" instead of being followed.
    std::string what = "draw g" + std::to_string(g ? static_cast<int>(g->GetType()) : 0);
    if (g && g->GetType() == IKVGeEntity::KVGEPOINT) {
      // The box belongs to this call, so Owned releases it; a point is logged by the lower corner
      // of its box.
      Owned<IKVBound> box(g->GetBound());
      what = "draw point " + Num(box->GetXMin()) + "," + Num(box->GetYMin());
    } else if (auto* curve = dynamic_cast<IKVGeCurve*>(g)) {
      const KVGePoint a = curve->GetStartPoint();
      what += " from " + Num(a.x) + "," + Num(a.y);
    }
    log.push_back(what + At(dx, dy, dz));
  }
  void DrawPoint(KVGePoint* p, double dx, double dy, double dz) override {
    // The marker's angle when it has one (arrows).
    const float angle = current_ ? current_->GetAngle() : 0.0f;
    // The angle appears only when it is not zero: "mark 1,2 @0,0,0" becomes "mark 1,2 a45 @0,0,0"
    // for a symbol turned by 45.
    log.push_back("mark " + Num(p->x) + "," + Num(p->y) + (angle != 0 ? " a" + Num(angle) : "") +
                  At(dx, dy, dz));
  }
  void DrawPolygon(IKVGeCurve**, long count, double dx, double dy, double dz) override {
    // Only the number of curves is logged; the curves themselves are not looked at.
    log.push_back("polygon " + std::to_string(count) + At(dx, dy, dz));
  }
  void DrawTextA(const char* text, KVGe3DPoint p, float height, unsigned long colour,
                 int flags) override {
    // The line leaves out the z of the position and has no "@" part, since a text gets no separate
    // offset.
    log.push_back(std::string("text '") + text + "' " + Num(p.x) + "," + Num(p.y) + " h" +
                  Num(height) + " c" + kvp::Format("%06lx", colour) + " f" +
                  std::to_string(flags));
  }
  IKVDisplayTransform* GetDisplayTransform() override { return &transform_; }
  IKVSymbol* GetSimpleArraySymbol() override { return &arraySymbol_; }
  IKVSymbol* GetTechnicPathSymbol() override { return &technicSymbol_; }

 private:
  static std::string At(double dx, double dy, double dz) {
    return " @" + Num(dx) + "," + Num(dy) + "," + Num(dz);
  }
  KVDISPLAYTYPE type_;
  IKVSymbol* current_ = nullptr;
  IKVSymbol arraySymbol_;
  IKVSymbol technicSymbol_;
  IKVDisplayTransform transform_;
};

// A point entity that counts its releases and may claim another type code.
class ProbePoint : public IKVDbPoint {
 public:
  explicit ProbePoint(int* released = nullptr, KVDBTYPE type = KVDBPOINT)
      : released_(released), type_(type) {}
  void Release() override {
    // Counting comes before the base call, so no member is read after it. The counter lives
    // outside the entity and can still be checked once the entity is gone.
    if (released_) ++*released_;
    IKVDbPoint::Release();
  }
  KVDBTYPE GetType() override { return type_; }

 private:
  int* released_;
  KVDBTYPE type_;
};

inline std::vector<uint8_t> RecordOf(IKVDbEntity* entity, short version = 1002) {
  return kvtest::WriteBytes([entity, version](IKVStream* s) {
    // The version must be set before Write, as it decides the layout of the record. A failed write
    // marks the test as failed, but the bytes written so far are still returned.
    s->GetImpl()->SetVersion(version);
    EXPECT_TRUE(entity->Write(s));
  });
}

// Reads bytes into entity; true when the read succeeded and used every byte.
inline bool ReadInto(IKVDbEntity* entity, const std::vector<uint8_t>& bytes) {
  // Left-over bytes count as failure too. The stream has the default version 1002 of ReadBytes, so
  // records made with another version are not read under their own.
  return kvtest::ReadBytes(bytes, [entity](IKVStream* s) {
    return entity->Read(s) && s->GetRemaining() == 0;
  });
}

inline std::vector<double> Limits(IKVBound* box) {
  // No box gives an empty list, which cannot be mistaken for four zeros. The box is not released
  // here and stays with the caller.
  if (box == nullptr) return {};
  double a, b, c, d;
  box->Get(a, b, c, d);
  return {a, b, c, d};
}

// The polyline comes from new and belongs to the caller.
inline IKVGePolyline* Line(std::initializer_list<KVGePoint> points) {
  auto* line = new IKVGePolyline();
  for (const KVGePoint& p : points) line->Add(p);
  return line;
}

}  // namespace dbtest
