/*
 * Shows the text entity's fields as rows of two pages and writes edited rows back into it.
 * Building a page reads the entity, but the font rows also write to it, because they settle which
 * face belongs to the current font kind. A changed row goes from ApplyOwnRow to the handler of its
 * page, which matches the key, converts the text and calls an entity setter. Choosing another font
 * kind or layout mode rebuilds the page, since its rows depend on that choice. Regenerate then
 * turns the stored fields into new outlines at the same insertion point.
 */
#include "textbarcode/text/CKVTextPropertyEdit.h"

#include "database/property/IKVPropertyEditManager.h"
#include "foundation/util/KVNumberFunctions.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"

using KV::tb::Fixed;
using KV::tb::ItemAt;
using KV::tb::KVRowResult;
using KV::tb::Label;
using KV::tb::Labels;

namespace {

// Labels and items of "TEXTCONTEXT" (string-table ids).
constexpr unsigned kStringCaption = 61441;
constexpr unsigned kDataTitle = 61442;
constexpr unsigned kFontTitle = 61485;
constexpr unsigned kFontTypeLabel = 61486;
constexpr unsigned kTrueTypeItem = 61487;
constexpr unsigned kShxItem = 61488;
constexpr unsigned kStyleLabel = 61489;
constexpr unsigned kBigFontLabel = 61490;
constexpr unsigned kParameterTitle = 61443;
constexpr unsigned kHeightLabel = 61444;
constexpr unsigned kWidthLabel = 61445;
constexpr unsigned kLineGapLabel = 61446;
constexpr unsigned kColumnGapLabel = 61447;
constexpr unsigned kObliqueLabel = 61448;
constexpr unsigned kRotateLabel = 61449;
constexpr unsigned kBoldLabel = 61450;
constexpr unsigned kItalicLabel = 61451;
// Labels and items of "TEXTALIGN".
constexpr unsigned kArrangeCaption = 61452;
constexpr unsigned kAlignTitle = 61453;
constexpr unsigned kAlignTypeLabel = 61454;
constexpr unsigned kSimpleItem = 61417;
constexpr unsigned kRectItem = 61455;
constexpr unsigned kArcItem = 61456;
constexpr unsigned kAlignLabel = 61457;
constexpr unsigned kBoundTitle = 61462;
constexpr unsigned kRectWidthLabel = 61463;
constexpr unsigned kRectHeightLabel = 61464;
constexpr unsigned kDirLabel = 61465;
constexpr unsigned kClockwiseItem = 61466;
constexpr unsigned kAnticlockwiseItem = 61467;
constexpr unsigned kRadiusXLabel = 61468;
constexpr unsigned kRadiusYLabel = 61469;
constexpr unsigned kStartLabel = 61470;
constexpr unsigned kSweepLabel = 61471;

// Arc fields below this are filled in when the arc layout is chosen.
constexpr double kMinArc = 0.001;
// The sweep given to an arc that has none yet: half a turn.
constexpr double kPi = 3.141592653589793;

// The position in each of these lists carries meaning, so their order must not change. Here it is
// the font kind that SetFaces hands to the entity.
std::vector<std::string> FontKinds() { return Labels({kTrueTypeItem, kShxItem}); }
// The position is the layout mode itself: 0 point, 1 rectangle, 2 arc.
std::vector<std::string> Layouts() { return Labels({kSimpleItem, kRectItem, kArcItem}); }
// The position is the alignment less one, as the entity counts left, centre, right and full from 1
// to 4.
std::vector<std::string> Alignments() { return Labels({61458, 61459, 61460, 61461}); }
// Position 0 means clockwise, both when the row is shown and when it is read back.
std::vector<std::string> Directions() { return Labels({kClockwiseItem, kAnticlockwiseItem}); }

}  // namespace

// The entity is kept as a plain pointer and not owned, so it must outlive the sheet.
CKVTextPropertyEdit::CKVTextPropertyEdit(CKVDbText* entity)
    : CKVEntityPropertyEdit(KV::tb::KVContentVariant::kText), entity_(entity) {}

CKVTextPropertyEdit::~CKVTextPropertyEdit() = default;

IKVDbEntity* CKVTextPropertyEdit::Entity() const { return entity_->GetFacade(); }

CKVTextContext* CKVTextPropertyEdit::Content() const {
  return entity_->GetTextContext();
}

// Changes the kind and the faces while handing back the entity's own per-line setting and
// character set. Callers may pass the entity's own strings by reference, so the pointers given to
// SetFontFace can point into the very fields it is about to set.
void CKVTextPropertyEdit::SetFaces(int32_t kind, const std::u16string& face,
                                   const std::u16string& bigFace) {
  entity_->SetFontFace(kind, face.c_str(), bigFace.c_str(), entity_->GetPerLineFonts(),
                       entity_->GetCharset());
}

// --- Pages -------------------------------------------------------------------------

void CKVTextPropertyEdit::BuildOwnPage(const std::string& page) {
  if (page == kContentPage) BuildContentPage();
  if (page == kAlignPage) BuildAlignPage();
}

void CKVTextPropertyEdit::BuildContentPage() {
  IKVPropertyEditManager& m = *Manager();
  const char* p = kContentPage;
  const CKVDbText& e = *entity_;
  m.AddPage(p, Label(kStringCaption).c_str());
  m.AddTitle(p, Label(kDataTitle).c_str());
  BuildContentRows(kContentPage);
  m.AddTitle(p, Label(kFontTitle).c_str());
  const std::vector<std::string> kinds = FontKinds();
  KV::tb::AddList(m, p, "FONTTYPE", kFontTypeLabel, kinds, ItemAt(kinds, e.GetFontKind()));
  // The kind decides which face rows exist: SHX has a shape font and a big font, while the other
  // kind has a single face.
  if (e.GetFontKind() == IKVDbText::KVSHXFONT) {
    BuildShxRows();
  } else {
    BuildTrueTypeRow();
  }
  m.AddTitle(p, Label(kParameterTitle).c_str());
  m.AddStringValue(p, "HEIGHT", Label(kHeightLabel).c_str(), Fixed(e.GetHeight()).c_str());
  m.AddStringValue(p, "WIDTH", Label(kWidthLabel).c_str(), Fixed(e.GetWidth()).c_str());
  m.AddStringValue(p, "LINECAP", Label(kLineGapLabel).c_str(), Fixed(e.GetLineGap()).c_str());
  m.AddStringValue(p, "COLCAP", Label(kColumnGapLabel).c_str(), Fixed(e.GetColumnGap()).c_str());
  // The entity holds angles in radians and the sheet shows degrees; the handlers convert back when
  // a row changes.
  m.AddStringValue(p, "OBLIQUE", Label(kObliqueLabel).c_str(),
                   Fixed(e.GetOblique() * KV::tb::kDegreesPerRadian).c_str());
  m.AddStringValue(p, "ROTATEANGLE", Label(kRotateLabel).c_str(),
                   Fixed(e.GetRotate() * KV::tb::kDegreesPerRadian).c_str());
  m.AddCheck(p, "BOLD", Label(kBoldLabel).c_str(), e.GetBold());
  m.AddCheck(p, "ITALIC", Label(kItalicLabel).c_str(), e.GetItalic());
}

void CKVTextPropertyEdit::BuildTrueTypeRow() {
  const std::vector<std::string> faces = KV::tb::TrueTypeFaces();
  // Until the kind is first switched, the entity's face is the right one to show. After a switch
  // the entity may still hold the other kind's face, so the remembered one is used instead. Going
  // from Arial to SHX and back thus brings Arial back.
  if (fontKindChanged_ == 0) trueTypeFace_ = entity_->GetFace();
  // With nothing remembered, the first installed face is taken; with no faces installed the name
  // stays empty.
  if (trueTypeFace_.empty() && !faces.empty()) trueTypeFace_ = KV::tb::Wide(faces[0].c_str());
  // Building the row also stores the face, so that the entity and the list agree on what is
  // selected.
  SetFaces(entity_->GetFontKind(), trueTypeFace_, entity_->GetBigFace());
  KV::tb::AddList(*Manager(), kContentPage, "TRUETYPEFACENAME", kStyleLabel, faces,
                  KV::tb::Narrow(trueTypeFace_));
}

void CKVTextPropertyEdit::BuildShxRows() {
  const KV::tb::KVShxFonts fonts = KV::tb::ShxFonts();
  // Without any SHX fonts the list is shown empty, the big font row is left out and the entity
  // keeps its faces.
  if (!fonts.any) {
    KV::tb::AddList(*Manager(), kContentPage, "SHXFACENAME", kStyleLabel, {}, std::string());
    return;
  }
  if (fontKindChanged_ == 0) shxFace_ = entity_->GetFace();
  if (shxFace_.empty() && !fonts.shapes.empty()) shxFace_ = KV::tb::Wide(fonts.shapes[0].c_str());
  // The big font is not remembered per kind as the shape font is: it comes from the entity each
  // time, and an empty one is replaced by the first installed.
  std::u16string bigFace = entity_->GetBigFace();
  if (bigFace.empty() && !fonts.bigs.empty()) bigFace = KV::tb::Wide(fonts.bigs[0].c_str());
  SetFaces(entity_->GetFontKind(), shxFace_, bigFace);
  KV::tb::AddList(*Manager(), kContentPage, "SHXFACENAME", kStyleLabel, fonts.shapes,
                  KV::tb::Narrow(shxFace_));
  KV::tb::AddList(*Manager(), kContentPage, "BIGSHXFACENAME", kBigFontLabel, fonts.bigs,
                  KV::tb::Narrow(bigFace));
}

void CKVTextPropertyEdit::BuildAlignPage() {
  IKVPropertyEditManager& m = *Manager();
  const char* p = kAlignPage;
  const CKVDbText& e = *entity_;
  m.AddPage(p, Label(kArrangeCaption).c_str());
  m.AddTitle(p, Label(kAlignTitle).c_str());
  const std::vector<std::string> layouts = Layouts();
  const int32_t mode = e.GetTextType();
  KV::tb::AddList(m, p, "ALIGNTYPE", kAlignTypeLabel, layouts, ItemAt(layouts, mode));
  // Each mode shows just the rows it uses; the point mode has none beyond the type list.
  if (mode == IKVDbText::KVPOINTTEXT) {
    m.AddTitle(p, Label(kSimpleItem).c_str());
    return;
  }
  if (mode == IKVDbText::KVRECTTEXT) {
    m.AddTitle(p, Label(kRectItem).c_str());
    const std::vector<std::string> aligns = Alignments();
    // Alignment 0 is laid out as left and shown so.
    const int align = e.GetAlignment() < 1 ? 1 : e.GetAlignment();
    // Alignments count from 1 and list items from 0, so centre, alignment 2, selects item 1.
    KV::tb::AddList(m, p, "ALIGN", kAlignLabel, aligns, ItemAt(aligns, align - 1));
    m.AddTitle(p, Label(kBoundTitle).c_str());
    m.AddStringValue(p, "RECTWIDTH", Label(kRectWidthLabel).c_str(),
                     Fixed(e.GetRectWidth()).c_str());
    m.AddStringValue(p, "RECTHEIGHT", Label(kRectHeightLabel).c_str(),
                     Fixed(e.GetRectHeight()).c_str());
    return;
  }
  m.AddTitle(p, Label(kArcItem).c_str());
  const std::vector<std::string> directions = Directions();
  KV::tb::AddList(m, p, "ELLIPSEDIR", kDirLabel, directions,
                  directions[e.GetClockwise() ? 0 : 1]);
  m.AddTitle(p, Label(kBoundTitle).c_str());
  m.AddStringValue(p, "RADIOX", Label(kRadiusXLabel).c_str(), Fixed(e.GetRadiusX()).c_str());
  m.AddStringValue(p, "RADIOY", Label(kRadiusYLabel).c_str(), Fixed(e.GetRadiusY()).c_str());
  m.AddStringValue(p, "STARTANGLE", Label(kStartLabel).c_str(),
                   Fixed(e.GetArcStart() * KV::tb::kDegreesPerRadian).c_str());
  m.AddStringValue(p, "ELLIPSEANGLE", Label(kSweepLabel).c_str(),
                   Fixed(e.GetArcSweep() * KV::tb::kDegreesPerRadian).c_str());
}

// --- Changes ---------------------------------------------------------------------

KVRowResult CKVTextPropertyEdit::ApplyOwnRow(const std::string& page, const std::string& key,
                                             const char* value) {
  // A page other than the content page is handled as the alignment page.
  if (page == kContentPage) return ApplyContentPageRow(key, value);
  return ApplyAlignPageRow(key, value);
}

KVRowResult CKVTextPropertyEdit::ApplyContentPageRow(const std::string& key, const char* value) {
  // The content rows get the first chance at the key; the keys below are tried only when they
  // answer that it is not theirs. From there on the result is kApplied, even when the value was
  // refused or the key matched nothing.
  const KVRowResult content = ApplyContentRow(kContentPage, key, value);
  if (content != KVRowResult::kNotMine) return content;

  CKVDbText& e = *entity_;
  const bool on = KV::_atoi(value) != 0;
  if (key == "FONTTYPE") {
    const int kind = KV::tb::FindItem(FontKinds(), value);
    // The old face goes along for the moment; rebuilding the page swaps it for the face that suits
    // the new kind.
    if (kind >= 0) SetFaces(kind, e.GetFace(), e.GetBigFace());
    // Must be set before the page is rebuilt, otherwise the face rows would take the previous
    // kind's face from the entity as their own. It stays set for the life of the sheet.
    fontKindChanged_ = 1;
    RebuildPage(kContentPage, key);
  } else if (key == "TRUETYPEFACENAME" || key == "SHXFACENAME") {
    const std::u16string face = KV::tb::Wide(value);
    SetFaces(e.GetFontKind(), face, e.GetBigFace());
    // The chosen face is also the one the sheet gives its kind again.
    (key == "SHXFACENAME" ? shxFace_ : trueTypeFace_) = e.GetFace();
  } else if (key == "BIGSHXFACENAME") {
    SetFaces(e.GetFontKind(), e.GetFace(), KV::tb::Wide(value));
  } else if (key == "HEIGHT" || key == "WIDTH") {
    // A refused size shows the old one again; the text is still laid out.
    const bool height = key == "HEIGHT";
    double typed = 0.0;
    // One branch serves both sizes: the typed value replaces the one named by the key and the
    // other is passed back unchanged.
    if (Typed(kContentPage, key, value, height ? e.GetHeight() : e.GetWidth(), typed)) {
      e.SetFontInfo(height ? typed : e.GetHeight(), height ? e.GetWidth() : typed, e.GetBold(),
                    e.GetItalic());
    }
  } else if (key == "BOLD" || key == "ITALIC") {
    // SetFontInfo takes the four values together, so those not being edited are read from the
    // entity and handed back.
    e.SetFontInfo(e.GetHeight(), e.GetWidth(), key == "BOLD" ? on : e.GetBold(),
                  key == "ITALIC" ? on : e.GetItalic());
  } else if (key == "LINECAP" || key == "COLCAP") {
    const double typed = KV::_atof(value);
    const bool line = key == "LINECAP";
    // SetAlignInfo expects the column gap before the line gap, the reverse of the order of the
    // rows on the page.
    e.SetAlignInfo(e.GetAlignment(), line ? e.GetColumnGap() : typed,
                   line ? typed : e.GetLineGap(), e.GetOblique(), e.GetRotate());
    // Shows the gap as the entity now holds it, not the text that was typed.
    Show(kContentPage, key, line ? e.GetLineGap() : e.GetColumnGap());
  } else if (key == "OBLIQUE" || key == "ROTATEANGLE") {
    const double typed = KV::_atof(value);
    // The row is refreshed with the typed degrees before the conversion; the entity receives
    // radians, so 90 is shown as 90 and stored as about 1.571.
    Show(kContentPage, key, typed);
    const double angle = typed * KV::tb::kRadiansPerDegree;
    const bool oblique = key == "OBLIQUE";
    e.SetAlignInfo(e.GetAlignment(), e.GetColumnGap(), e.GetLineGap(),
                   oblique ? angle : e.GetOblique(), oblique ? e.GetRotate() : angle);
  }
  return KVRowResult::kApplied;
}

KVRowResult CKVTextPropertyEdit::ApplyAlignPageRow(const std::string& key, const char* value) {
  CKVDbText& e = *entity_;
  if (key == "ALIGNTYPE") {
    const int mode = KV::tb::FindItem(Layouts(), value);
    // A value that is not in the list leaves the mode as it was, though the page is still rebuilt.
    if (mode >= 0) e.SetLayoutMode(mode);
    if (mode == IKVDbText::KVELLIPSETEXT) {
      // A new entity has zero radii and a zero sweep, which would give no arc to lay text on. Such
      // fields are filled from the rectangle: a width of 100 gives an x radius of 50, and the
      // sweep becomes half a turn. Negative values count as unset too. The start angle is kept,
      // since zero is a valid start.
      const double rx = e.GetRadiusX() < kMinArc ? e.GetRectWidth() / 2 : e.GetRadiusX();
      const double ry = e.GetRadiusY() < kMinArc ? e.GetRectHeight() / 2 : e.GetRadiusY();
      const double sweep = e.GetArcSweep() < kMinArc ? kPi : e.GetArcSweep();
      e.SetArc(rx, ry, e.GetArcStart(), sweep, e.GetClockwise());
    }
    RebuildPage(kAlignPage, key);
  } else if (key == "ALIGN") {
    const int align = KV::tb::FindItem(Alignments(), value);
    if (align >= 0) {
      // Turns the item position back into an alignment: the first item, 0, is stored as 1.
      e.SetAlignInfo(static_cast<int16_t>(align + 1), e.GetColumnGap(), e.GetLineGap(),
                     e.GetOblique(), e.GetRotate());
    }
  } else if (key == "RECTWIDTH" || key == "RECTHEIGHT") {
    const double typed = KV::_atof(value);
    if (key == "RECTWIDTH") {
      // SetRectSize only stores the numbers; the outlines follow when Regenerate runs. SetArc and
      // SetLayoutMode work the same way.
      e.SetRectSize(typed, e.GetRectHeight());
    } else {
      e.SetRectSize(e.GetRectWidth(), typed);
    }
  } else if (key == "ELLIPSEDIR") {
    const int dir = KV::tb::FindItem(Directions(), value);
    if (dir >= 0) {
      e.SetArc(e.GetRadiusX(), e.GetRadiusY(), e.GetArcStart(), e.GetArcSweep(), dir == 0);
    }
  } else if (key == "RADIOX" || key == "RADIOY") {
    const double typed = KV::_atof(value);
    const bool x = key == "RADIOX";
    // SetArc takes the whole arc at once, so the fields not being edited are passed back as they
    // are.
    e.SetArc(x ? typed : e.GetRadiusX(), x ? e.GetRadiusY() : typed, e.GetArcStart(),
             e.GetArcSweep(), e.GetClockwise());
  } else if (key == "STARTANGLE" || key == "ELLIPSEANGLE") {
    const double typed = KV::_atof(value);
    Show(kAlignPage, key, typed);
    // Both angles are typed in degrees and stored in radians: a sweep of 180 becomes about 3.142.
    const double angle = typed * KV::tb::kRadiansPerDegree;
    const bool start = key == "STARTANGLE";
    e.SetArc(e.GetRadiusX(), e.GetRadiusY(), start ? angle : e.GetArcStart(),
             start ? e.GetArcSweep() : angle, e.GetClockwise());
  }
  return KVRowResult::kApplied;
}

// Hands the stored frame values back through the setter of the current mode, then rebuilds the
// outlines. The row handlers merely store fields, so without this step an edit would not reach the
// drawn curves.
void CKVTextPropertyEdit::Regenerate() {
  CKVDbText& e = *entity_;
  const int32_t mode = e.GetTextType();
  if (mode == IKVDbText::KVPOINTTEXT) {
    e.SetPointAlign();
  } else if (mode == IKVDbText::KVRECTTEXT) {
    e.SetRectAlignBound(e.GetRectWidth(), e.GetRectHeight());
  } else {
    e.SetEllipseAlignInfo(e.GetRadiusX(), e.GetRadiusY(), e.GetArcStart(), e.GetArcSweep(),
                          e.GetClockwise());
  }
  // A copy of the insertion point, so the coordinates hold still while the entity rebuilds itself
  // and the text stays where it was placed.
  const KVGePoint at = e.GetInsertPoint();
  e.CoverTextToGeCurve(at.x, at.y);
}
