/*
 * Turns pieces of barcode text into outline curves through a replaceable layout function.
 * AddBarCodeText filters out empty requests and calls the current function, which by default sets
 * up one text entity and reuses it for each piece. The function pointer is shared by all callers,
 * so a replacement stays in force until the next SetBarCodeTextLayout.
 */
#include "textbarcode/barcode1d/KVBarCodeText.h"

#include "foundation/util/CKVCharConvert.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/KVGeOwned.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace KV {

namespace {

constexpr double kFullWidthPercent = 100.0;
constexpr long kTextCharset = 1;

// The pieces one after the other on one text entity, the TrueType face set once.
void LayOutOnTextEntity(const std::string& face, const std::vector<KVBarCodeTextPiece>& pieces,
                        std::vector<IKVGeCurve*>* out) {
  CKVCharConvert convert;
  const char16_t* wideFace = convert.CharToWChar(face.c_str());
  // The face gets its own string before the same converter is used again for the pieces.
  const std::u16string faceName = wideFace ? wideFace : u"";
  KV::geom::Owned<IKVDbText> text(new IKVDbText());
  IKVTextContext content;
  text->SetFontFace(IKVDbText::KVTRUETYPE, faceName.c_str(), nullptr, false, kTextCharset);
  for (const KVBarCodeTextPiece& piece : pieces) {
    text->SetFontInfo(piece.fontHeight, kFullWidthPercent, false, false);
    const char16_t* wide = convert.CharToWChar(piece.text.c_str());
    content.SetCommonText(wide ? wide : u"");
    text->SetTextContext(&content);
    text->SetAlignInfo(static_cast<IKVDbText::ALIGNTYPE>(piece.align), 0.0, 0.0, 0.0, 0.0);
    if (piece.boxed) text->SetRectAlignBound(piece.boxWidth, piece.boxHeight);
    // Font, content, alignment and box must be set before this layout, and the curves fetched
    // before the next piece overwrites them.
    text->CoverTextToGeCurve(piece.x, piece.y);
    text->GetTextGeCurve(*out);
  }
}

// Never null: it starts at the default and the setter swaps null for the default, so it is called
// without a test.
KVBarCodeTextLayout g_layout = &LayOutOnTextEntity;

}  // namespace

void AddBarCodeText(const std::string& face, const std::vector<KVBarCodeTextPiece>& pieces,
                    std::vector<IKVGeCurve*>* out) {
  if (out && !pieces.empty()) g_layout(face, pieces, out);
}

// Passing the returned pointer back later restores the earlier layout.
KVBarCodeTextLayout SetBarCodeTextLayout(KVBarCodeTextLayout layout) {
  const KVBarCodeTextLayout previous = g_layout;
  g_layout = layout ? layout : &LayOutOnTextEntity;
  return previous;
}

}  // namespace KV
