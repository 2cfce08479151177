#pragma once
// Outline curves of single characters in millimetres, from a TrueType face
// or an SHX font file: the top of the character cell (TrueType) or the
// font's above line (SHX) lies at y = 0 and the character below it.
#include <memory>
#include <vector>

#include "platform/KVExport.h"

class CKVExtractTextGlyph;
class IKVGeCurve;

class KV_API IKVExtractTextGlyph {
 public:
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

  CKVExtractTextGlyph* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVExtractTextGlyph> impl_;
};
