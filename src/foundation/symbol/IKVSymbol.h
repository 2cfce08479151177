#pragma once
// Drawing style handed to every draw call: raster operation, point marker,
// pen, colour, fill and whether sizes follow the reference scale.
#include <cstdint>
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVSymbol;
class IKVStream;

class KV_API IKVSymbol {
 public:
  // Binary raster-operation codes of the display platform.
  enum SymbolRasterOpCode : int32_t {
    KVROPBLACK = 1,
    KVROPNOTMERGEPEN = 2,
    KVROPMASKNOTPEN = 3,
    KVROPNOTCOPYPEN = 4,
    KVROPMASKPENNOT = 5,
    KVROPNOT = 6,
    KVROPXORPEN = 7,
    KVROPNOTMASKPEN = 8,
    KVROPMASKPEN = 9,
    KVROPNOTXORPEN = 10,
    KVROPNOP = 11,
    KVROPMERGENOTPEN = 12,
    KVROPCOPYPEN = 13,
    KVROPMERGEPENNOT = 14,
    KVROPMERGEPEN = 15,
    KVROPWHITE = 16,
  };
  // Point markers; other values draw nothing.
  enum SymbolPointType : int32_t {
    KVPOINTNONE = 0,
    KVPOINTSQUARE = 1,
    KVPOINTFILLSQUARE = 2,
    KVPOINTFILLCIRCLE = 3,
    KVPOINTCROSS = 4,
    KVPOINTTRIANGLE = 5,
    KVPOINTARROW = 6,
    KVPOINTARROW2 = 7,
  };
  // Pen styles of the display platform.
  enum SymbolLineType : int32_t {
    KVLINESOLID = 0,
    KVLINEDASH = 1,
    KVLINEDOT = 2,
    KVLINEDASHDOT = 3,
    KVLINEDASHDOTDOT = 4,
    KVLINENULL = 5,
    KVLINEINSIDEFRAME = 6,
  };
  enum SymbolFillType : int32_t {
    KVFILLNONE = 0,
  };

  IKVSymbol();
  virtual ~IKVSymbol();
  IKVSymbol(const IKVSymbol&) = delete;
  IKVSymbol& operator=(const IKVSymbol&) = delete;

  // The 33-byte symbol record; the 3D direction is not part of it.
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Release();
  IKVSymbol* Clone() const;
  void Clonefrom(const IKVSymbol* other);

  void PutRasterMode(SymbolRasterOpCode mode);
  SymbolRasterOpCode GetRasterMode() const;
  void PutPointType(SymbolPointType type);
  SymbolPointType GetPointType() const;
  void PutPointSize(float size);
  float GetPointSize() const;
  void PutAngle(float angle);
  float GetAngle() const;
  void Put3DDirect(const KVGe3DPoint& direct);
  KVGe3DPoint Get3DDirect() const;
  void PutLineType(SymbolLineType type);
  SymbolLineType GetLineType() const;
  void PutLineWidth(float width);
  float GetLineWidth() const;
  void PutColor(uint32_t color);
  uint32_t GetColor() const;
  void PutFillType(SymbolFillType type);
  SymbolFillType GetFillType() const;
  void PutIsRefrenceScale(bool on);
  bool GetIsRefrenceScale() const;

 private:
  std::unique_ptr<CKVSymbol> impl_;
};
