#pragma once
// Turns one character into outline curves in millimetres, from a TrueType
// face or an SHX font, with its metrics; shears outlines for oblique text.
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/fonts/IKVExtractTextGlyph.h"

class IKVGeCurve;

class CKVExtractTextGlyph {
 public:
  enum FONTKIND : int32_t { KVTRUETYPE = 0, KVSHX = 1 };
  // Face fields hold this many UTF-16 units before their terminator.
  static constexpr size_t kMaxFaceLength = 99;

  // Stores kind and character set; copies face and, when not null, bigFace.
  // False, with only kind and character set stored, for a null face or a
  // name longer than the face fields hold.
  bool SetFontFace(int kind, const char16_t* face, const char16_t* bigFace, int charset);
  bool SetFontInfo(double height, double width, bool bold, bool italic);
  // Outline and metrics of one character; m1..m7 are set to 0 first. False
  // for other font kinds and characters without outline.
  bool ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out, double& m1, double& m2,
                       double& m3, double& m4, double& m5, double& m6, double& m7);

  // The SHX kind of the file: 1 shapes or unifont, 2 big font, 0 otherwise.
  static int GetShxFontType(const char16_t* path);
  // Shears every polyline and Bezier chain by the angle about the lowest
  // point of all curves; quarter and half turns leave them as they are.
  // False without curves.
  static bool Oblique(std::vector<IKVGeCurve*>& curves, double angle);
  // Whole strings through a GDI path (the text up to its terminator; count
  // is not used).
  static bool GetContourTextOut(std::vector<IKVGeCurve*>& out,
                                const IKVExtractTextGlyph::KVTrueTypeFontStruct* font,
                                unsigned int align, double x, double y, const char16_t* text,
                                int count, const XFORM* xform);
  static bool GetContourExtTextOut(std::vector<IKVGeCurve*>& out,
                                   const IKVExtractTextGlyph::KVTrueTypeFontStruct* font,
                                   unsigned int align, double x, double y, unsigned int options,
                                   const RECT* rect, const char16_t* text, unsigned int count,
                                   const int* spacing, const XFORM* xform);

  int GetKind() const { return kind_; }
  const std::u16string& GetFace() const { return face_; }
  const std::u16string& GetBigFace() const { return bigFace_; }

 private:
  int32_t kind_ = KVTRUETYPE;
  std::u16string face_;
  std::u16string bigFace_;
  int32_t charset_ = 1;
  double height_ = 10.0;
  double width_ = 100.0;
  bool bold_ = false;
  bool italic_ = false;
};
