/*
 * Holds the drawing style behind an IKVSymbol and moves it to and from a stream as a fixed-size
 * record. The accessors store and return values unchecked, while Write, Read and Clonefrom treat
 * the style as a whole.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"

class IKVStream;

class CKVSymbol {
 public:
  /* Eight 4-byte values plus a 1-byte flag: 8 * 4 + 1 = 33. It has to change together with the
     field lists in Write and Read. */
  static constexpr size_t kRecordSize = 33;

  virtual ~CKVSymbol() = default;

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Clonefrom(const CKVSymbol& other);

  void PutRasterMode(IKVSymbol::SymbolRasterOpCode mode) { rasterMode_ = mode; }
  IKVSymbol::SymbolRasterOpCode GetRasterMode() const { return rasterMode_; }
  void PutPointType(IKVSymbol::SymbolPointType type) { pointType_ = type; }
  IKVSymbol::SymbolPointType GetPointType() const { return pointType_; }
  void PutPointSize(float size) { pointSize_ = size; }
  float GetPointSize() const { return pointSize_; }
  void PutAngle(float angle) { angle_ = angle; }
  float GetAngle() const { return angle_; }
  void Put3DDirect(const KVGe3DPoint& direct) { direct_ = direct; }
  KVGe3DPoint Get3DDirect() const { return direct_; }
  void PutLineType(IKVSymbol::SymbolLineType type) { lineType_ = type; }
  IKVSymbol::SymbolLineType GetLineType() const { return lineType_; }
  void PutLineWidth(float width) { lineWidth_ = width; }
  float GetLineWidth() const { return lineWidth_; }
  void PutFillType(IKVSymbol::SymbolFillType type) { fillType_ = type; }
  IKVSymbol::SymbolFillType GetFillType() const { return fillType_; }
  void PutColor(uint32_t color) { color_ = color; }
  uint32_t GetColor() const { return color_; }
  void PutIsRefrenceScale(bool on) { refrenceScale_ = on; }
  bool GetIsRefrenceScale() const { return refrenceScale_; }

 private:
  IKVSymbol::SymbolRasterOpCode rasterMode_ = IKVSymbol::KVROPCOPYPEN;
  IKVSymbol::SymbolPointType pointType_ = IKVSymbol::KVPOINTCROSS;
  float pointSize_ = 2.0f;
  float angle_ = 0.0f;
  /* Starts along the x axis. Clonefrom copies it but Write and Read skip it, so a symbol read from
     a stream keeps the direction it had before. */
  KVGe3DPoint direct_{1.0, 0.0, 0.0};
  IKVSymbol::SymbolLineType lineType_ = IKVSymbol::KVLINESOLID;
  float lineWidth_ = 1.0f;
  IKVSymbol::SymbolFillType fillType_ = IKVSymbol::KVFILLNONE;
  uint32_t color_ = 0;
  bool refrenceScale_ = false;
};
