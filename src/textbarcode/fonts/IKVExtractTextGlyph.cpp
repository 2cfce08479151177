/*
 * Forwards the public glyph extractor to the CKVExtractTextGlyph it owns. The font is state held
 * by that object: SetFontFace and SetFontInfo pass the face and the size to it, and
 * ConvertToCurves then works on the same object. The header type, the shear and the two
 * whole-string calls go to class-level functions instead, so they use their arguments and not the
 * font set here.
 */
#include "textbarcode/fonts/IKVExtractTextGlyph.h"

#include "textbarcode/fonts/CKVExtractTextGlyph.h"

namespace {
// Passed with every face, since the public SetFontFace has no charset parameter.
constexpr int kDefaultCharset = 1;
}  // namespace

IKVExtractTextGlyph::IKVExtractTextGlyph() : impl_(std::make_unique<CKVExtractTextGlyph>()) {}
// Defaulted here and not in the header, because unique_ptr needs the complete CKVExtractTextGlyph
// to delete it.
IKVExtractTextGlyph::~IKVExtractTextGlyph() = default;
// Only for objects made with new; the pointer is dead after the call, so nothing else may own or
// delete the object.
void IKVExtractTextGlyph::Release() { delete this; }
bool IKVExtractTextGlyph::SetFontFace(int kind, const char16_t* face, const char16_t* bigFace) {
  return impl_->SetFontFace(kind, face, bigFace, kDefaultCharset);
}
bool IKVExtractTextGlyph::SetFontInfo(double height, double width, bool bold, bool italic) {
  return impl_->SetFontInfo(height, width, bold, italic);
}
int IKVExtractTextGlyph::GetShxFontType(const char16_t* path) {
  return CKVExtractTextGlyph::GetShxFontType(path);
}
bool IKVExtractTextGlyph::ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out,
                                          double& m1, double& m2, double& m3, double& m4,
                                          double& m5, double& m6, double& m7) {
  return impl_->ConvertToCurves(ch, out, m1, m2, m3, m4, m5, m6, m7);
}
bool IKVExtractTextGlyph::Oblique(std::vector<IKVGeCurve*>& curves, double angle) {
  return CKVExtractTextGlyph::Oblique(curves, angle);
}
bool IKVExtractTextGlyph::GetContourTextOut(std::vector<IKVGeCurve*>& out,
                                            KVTrueTypeFontStruct* font, unsigned int align,
                                            double x, double y, const char16_t* text, int count,
                                            XFORM* xform) {
  return CKVExtractTextGlyph::GetContourTextOut(out, font, align, x, y, text, count, xform);
}
bool IKVExtractTextGlyph::GetContourExtTextOut(std::vector<IKVGeCurve*>& out,
                                               KVTrueTypeFontStruct* font, unsigned int align,
                                               double x, double y, unsigned int options,
                                               const RECT* rect, const char16_t* text,
                                               unsigned int count, int* spacing, XFORM* xform) {
  return CKVExtractTextGlyph::GetContourExtTextOut(out, font, align, x, y, options, rect, text,
                                                   count, spacing, xform);
}
