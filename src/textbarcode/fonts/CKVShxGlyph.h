#pragma once
// The SHX route of the glyph extractor: a character from the main font, or
// from the big font when the main font has no curve for it. Font files are
// bare names looked up in the "shx" folder beside the library, ignoring case.
#include <string>
#include <vector>

class IKVGeCurve;

class CKVShxGlyph {
 public:
  CKVShxGlyph(std::u16string face, std::u16string bigFace, double height);

  // Appends the curves of ch and sets the advance (m1) and the depths m2, m3.
  bool ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out, double& m1, double& m2,
                       double& m3);

  // The file of a font name in the SHX folder (UTF-8), with ".shx" added when
  // the name holds no ".shx"; empty for a name that is not a bare file name
  // or names no file there.
  static std::string FontPath(const std::u16string& name);
  // The shape code of a character for a font kind: unifonts use the UTF-16
  // code; the others the character in the system code page, a lead byte and
  // its trail byte making one code.
  static uint32_t ShapeCode(char16_t ch, int fontKind);

 private:
  bool Convert(const std::u16string& font, char16_t ch, std::vector<IKVGeCurve*>& out,
               double& m1, double& m2, double& m3);

  std::u16string face_;
  std::u16string bigFace_;
  double height_;
};
