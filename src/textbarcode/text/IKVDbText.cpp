/*
 * Passes the exported text entity's calls on to the CKVDbText it owns, apart from the SHX file
 * query, which goes to the glyph extractor. The entity's name is registered with the factory
 * during static initialisation, so an entity can be created from that name alone. Font, layout and
 * content are set first, and CoverTextToGeCurve then builds the outlines that GetTextGeCurve
 * clones.
 */
#include "textbarcode/text/IKVDbText.h"

#include "database/store/KVDbEntityFactory.h"
#include "textbarcode/fonts/CKVExtractTextGlyph.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/vartext/IKVTextContext.h"

IKVDbText::IKVDbText() : impl_(std::make_unique<CKVDbText>(this)) {}
// Defaulted here and not in the header, because unique_ptr can delete a CKVDbText only where that
// type is complete.
IKVDbText::~IKVDbText() = default;

KV_DBENTITY_DEFINE(IKVDbText, KVDBTEXT, "IKVDbText");

namespace {
// The factory's row of the text class.
const bool kRegistered = KV::db::RegisterEntityClass(
    "IKVDbText", [](IKVDatabase*) -> IKVDbEntity* { return new IKVDbText(); });
}  // namespace

bool IKVDbText::SetFontFace(FONTTYPE kind, const char16_t* face, const char16_t* bigFace,
                            bool perLineFonts, long charset) {
  return impl_->SetFontFace(kind, face, bigFace, perLineFonts, charset);
}
void IKVDbText::SetFontInfo(double height, double width, bool bold, bool italic) {
  impl_->SetFontInfo(height, width, bold, italic);
}
int IKVDbText::GetShxFontType(const char16_t* path) {
  return CKVExtractTextGlyph::GetShxFontType(path);
}
void IKVDbText::SetTextContext(IKVTextContext* content) {
  // A null context leaves the present content in place.
  if (content != nullptr) impl_->SetTextContext(content->GetImpl());
}
IKVDbText::TEXTTYPE IKVDbText::GetTextType() {
  // The cast checks nothing, so the implementation's mode numbers have to stay equal to TEXTTYPE:
  // 0 point, 1 rectangle, 2 ellipse.
  return static_cast<TEXTTYPE>(impl_->GetTextType());
}
void IKVDbText::SetTextAlign(unsigned int bits) { impl_->SetTextAlign(bits); }
unsigned int IKVDbText::GetTextAlign() { return impl_->GetTextAlign(); }
void IKVDbText::SetPointAlign() { impl_->SetPointAlign(); }
void IKVDbText::SetAlignInfo(ALIGNTYPE align, double columnGap, double lineGap, double oblique,
                             double rotate) {
  impl_->SetAlignInfo(align, columnGap, lineGap, oblique, rotate);
}
void IKVDbText::SetRectAlignBound(double width, double height) {
  impl_->SetRectAlignBound(width, height);
}
void IKVDbText::SetEllipseAlignInfo(double rx, double ry, double start, double sweep,
                                    bool clockwise) {
  impl_->SetEllipseAlignInfo(rx, ry, start, sweep, clockwise);
}
bool IKVDbText::IsVariantText() { return impl_->IsVariantText(); }
bool IKVDbText::FireNextText() { return impl_->FireNextText(); }
bool IKVDbText::CoverTextToGeCurve(double x, double y) { return impl_->CoverTextToGeCurve(x, y); }
bool IKVDbText::GetTextGeCurve(std::vector<IKVGeCurve*>& out) {
  return impl_->GetTextGeCurve(out);
}
