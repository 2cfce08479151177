#include "foundation/symbol/CKVSymbol.h"

#include "foundation/stream/KVStreamIO.h"

static_assert(sizeof(IKVSymbol::SymbolRasterOpCode) == 4, "32-bit raster operation");
static_assert(sizeof(IKVSymbol::SymbolPointType) == 4, "32-bit point type");
static_assert(sizeof(IKVSymbol::SymbolLineType) == 4, "32-bit line type");
static_assert(sizeof(IKVSymbol::SymbolFillType) == 4, "32-bit fill type");

// Record order: raster operation, reference-scale flag, colour, point type,
// point size, angle, line type, line width, fill type (33 bytes).
bool CKVSymbol::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  return KV::Put<int32_t>(stream, rasterMode_) && KV::PutBool(stream, refrenceScale_) &&
         KV::Put<uint32_t>(stream, color_) && KV::Put<int32_t>(stream, pointType_) &&
         KV::Put<float>(stream, pointSize_) && KV::Put<float>(stream, angle_) &&
         KV::Put<int32_t>(stream, lineType_) && KV::Put<float>(stream, lineWidth_) &&
         KV::Put<int32_t>(stream, fillType_);
}

// A short record fails and leaves the symbol as it was; the 3D direction is
// never part of the record.
bool CKVSymbol::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  int32_t rasterMode = 0;
  bool refrenceScale = false;
  uint32_t color = 0;
  int32_t pointType = 0;
  float pointSize = 0.0f;
  float angle = 0.0f;
  int32_t lineType = 0;
  float lineWidth = 0.0f;
  int32_t fillType = 0;
  if (!(KV::Get(stream, rasterMode) && KV::GetBool(stream, refrenceScale) &&
        KV::Get(stream, color) && KV::Get(stream, pointType) && KV::Get(stream, pointSize) &&
        KV::Get(stream, angle) && KV::Get(stream, lineType) && KV::Get(stream, lineWidth) &&
        KV::Get(stream, fillType))) {
    return false;
  }
  rasterMode_ = static_cast<IKVSymbol::SymbolRasterOpCode>(rasterMode);
  refrenceScale_ = refrenceScale;
  color_ = color;
  pointType_ = static_cast<IKVSymbol::SymbolPointType>(pointType);
  pointSize_ = pointSize;
  angle_ = angle;
  lineType_ = static_cast<IKVSymbol::SymbolLineType>(lineType);
  lineWidth_ = lineWidth;
  fillType_ = static_cast<IKVSymbol::SymbolFillType>(fillType);
  return true;
}

// Fields in the order of the original copy, the 3D direction included.
void CKVSymbol::Clonefrom(const CKVSymbol& other) {
  rasterMode_ = other.rasterMode_;
  refrenceScale_ = other.refrenceScale_;
  color_ = other.color_;
  pointSize_ = other.pointSize_;
  pointType_ = other.pointType_;
  angle_ = other.angle_;
  direct_ = other.direct_;
  lineType_ = other.lineType_;
  lineWidth_ = other.lineWidth_;
  fillType_ = other.fillType_;
}
