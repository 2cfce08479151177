#pragma once
// Outline curves of single characters in millimetres, from a TrueType face
// or an SHX font file: the top of the character cell (TrueType) or the
// font's above line (SHX) lies at y = 0 and the character below it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

class CKVExtractTextGlyph;
class IKVGeCurve;
struct XFORM;

class KV_API IKVExtractTextGlyph {
 public:
  // A Win32 font description (the LOGFONTW layout).
  struct KVTrueTypeFontStruct {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};
  };

  IKVExtractTextGlyph();
  virtual ~IKVExtractTextGlyph();
  IKVExtractTextGlyph(const IKVExtractTextGlyph&) = delete;
  IKVExtractTextGlyph& operator=(const IKVExtractTextGlyph&) = delete;

  void Release();
  // kind 0 TrueType (face: a face name), 1 SHX (face: the main font file,
  // bigFace: the big font file, both bare names in the "shx" folder beside
  // the library). False for a null face or one longer than 99 units.
  bool SetFontFace(int kind, const char16_t* face, const char16_t* bigFace);
  // Height in millimetres, width in percent of the natural width.
  bool SetFontInfo(double height, double width, bool bold, bool italic);
  // 1 for SHX shape and unifont files, 2 for big fonts, 0 otherwise.
  int GetShxFontType(const char16_t* path);
  // Appends the character's curves (the caller owns them). m1 advance, m2
  // cell height, m3 external leading, m4 ascent, m5 descent, m6 external
  // leading, m7 internal leading (SHX fonts set m1..m3 only).
  bool ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out, double& m1, double& m2,
                       double& m3, double& m4, double& m5, double& m6, double& m7);
  // Shears the curves by the angle (radians) about their lowest point.
  bool Oblique(std::vector<IKVGeCurve*>& curves, double angle);
  // A whole string in the font as closed Bezier chains through a GDI path,
  // placed by the text alignment at (x, y) (y up); the text up to its
  // terminator. False for a null font or one of height 0.
  bool GetContourTextOut(std::vector<IKVGeCurve*>& out, KVTrueTypeFontStruct* font,
                         unsigned int align, double x, double y, const char16_t* text, int count,
                         XFORM* xform);
  // The same through ExtTextOutW with count characters and the spacing array
  // (2 x count values, or null), in the font's own units.
  bool GetContourExtTextOut(std::vector<IKVGeCurve*>& out, KVTrueTypeFontStruct* font,
                            unsigned int align, double x, double y, unsigned int options,
                            const RECT* rect, const char16_t* text, unsigned int count,
                            int* spacing, XFORM* xform);

  CKVExtractTextGlyph* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVExtractTextGlyph> impl_;
};
static_assert(sizeof(IKVExtractTextGlyph::KVTrueTypeFontStruct) == 92, "LOGFONTW layout");
