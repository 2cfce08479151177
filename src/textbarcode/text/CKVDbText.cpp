/*
 * Keeps a text as font, content and layout settings and turns it into outline curves. The setters
 * store values and build the frame at the origin; CoverTextToGeCurve then makes the glyph curves,
 * lays them out at the insertion point and replays the recorded edits. Drawing, bounds and hit
 * tests work on those finished curves, so changed settings show only after a regeneration. Write
 * stores the settings, insertion point and edits instead of curves, and Read rebuilds the curves
 * from them.
 */
#include "textbarcode/text/CKVDbText.h"

#include <cmath>
#include <limits>

#include "database/layers/IKVLayer.h"
#include "display/IKVDisplay.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/stream/KVStreamIO.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVHitTest.h"
#include "geometry/tools/IKVBezierTool.h"
#include "platform/text/KVFontFaces.h"
#include "platform/win/KVSysColors.h"
#include "textbarcode/KVWideText.h"
#include "textbarcode/fonts/CKVExtractTextGlyph.h"
#include "textbarcode/text/CKVTextPropertyEdit.h"
#include "textbarcode/vartext/CKVTextContext.h"

using KV::db::Owned;
using KV::tb::KVGlyphRecord;
using KV::tb::KVTransformRecord;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr uint32_t kArrayFrameColour = 0x00FF00;
// Scale does not record a shift of the frame's first corner unless it exceeds this distance in x
// or y.
constexpr double kFrameShiftTolerance = 0.1;

// Null fits, since it means that the name is left as it is. Counting stops one past the limit, so
// a very long string is not read to its end.
bool FitsFace(const char16_t* text) {
  if (text == nullptr) return true;
  size_t n = 0;
  while (n <= CKVDbText::kMaxFaceLength && text[n]) ++n;
  return n <= CKVDbText::kMaxFaceLength;
}

// Folds the letters A to Z and leaves other characters, accented letters included, as they are.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// An empty part is found in any text.
bool ContainsNoCase(const std::u16string& text, const std::u16string& part) {
  if (part.empty()) return true;
  if (part.size() > text.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < part.size() && Lower(text[i + k]) == Lower(part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

// The caller owns the polyline and has to repeat the first point at the end to close it.
IKVGePolyline* ClosedPolyline(std::initializer_list<KVGePoint> points) {
  auto* p = new IKVGePolyline();
  for (const KVGePoint& pt : points) p->Add(pt);
  return p;
}

// Grows the collected box by the curve's box. The first box found becomes the start value, so an
// empty result stays null instead of wrongly including the origin. Curves that are null or have no
// box are skipped.
void Union(Owned<IKVBound>& all, IKVGeCurve* curve) {
  if (curve == nullptr) return;
  Owned<IKVBound> box(curve->GetBound());
  if (!box) return;
  if (all) {
    all->UnionBound(box.get());
  } else {
    all = std::move(box);
  }
}

// A null source gives a null copy; the cast brings the result of Clone back to the concrete type.
template <class T>
Owned<T> CloneOf(const Owned<T>& source) {
  return Owned<T>(source ? static_cast<T*>(source->Clone()) : nullptr);
}

}  // namespace

// The fields of a record as read, applied to the text only when all of it
// could be read.
struct CKVDbText::Stored {
  int32_t mode = 1;
  int32_t orderId = 0;
  bool specialShow = false;
  // Created up front because Read fills existing objects. On success they move into the text; on
  // failure they are released together with this record.
  Owned<IKVAttribute> attribute{new IKVAttribute()};
  Owned<IKVArrange> arrange{new IKVArrange()};
  std::u16string face, bigFace;
  int32_t charset = 1, fontKind = 0;
  double height = 0, width = 0;
  bool bold = false, italic = false;
  uint32_t pointAlign = 0;
  double lineGap = 0, columnGap = 0, oblique = 0;
  int16_t alignment = 0;
  double rotate = 0, rectWidth = 0, rectHeight = 0, arcStart = 0, arcSweep = 0;
  bool clockwise = false;
  double radiusX = 0, radiusY = 0;
  bool hasFrame = false, hasEllipse = false;
  std::unique_ptr<CKVTextContext> content = std::make_unique<CKVTextContext>();
  KVGePoint insert;
  std::vector<KVTransformRecord> records;
};

// A new text starts with the content "Text" but without curves; CoverTextToGeCurve has to run
// before there is anything to draw.
CKVDbText::CKVDbText(IKVDbText* facade)
    : facade_(facade),
      propertyEdit_(std::make_unique<CKVTextPropertyEdit>(this)),
      content_(std::make_unique<CKVTextContext>()) {
  GetAttribute();
  GetArrange();
  content_->SetCommonText(u"Text");
}

CKVDbText::~CKVDbText() = default;

void CKVDbText::CopyFrom(const CKVDbText& other) {
  // Copying onto itself would clear glyphs_ below before the loop could read them.
  if (&other == this) return;
  CopyCoreFrom(other);
  GetAttribute();
  GetArrange();
  face_ = other.face_;
  bigFace_ = other.bigFace_;
  fontKind_ = other.fontKind_;
  charset_ = other.charset_;
  mode_ = other.mode_;
  height_ = other.height_;
  width_ = other.width_;
  bold_ = other.bold_;
  italic_ = other.italic_;
  pointAlign_ = other.pointAlign_;
  lineGap_ = other.lineGap_;
  columnGap_ = other.columnGap_;
  oblique_ = other.oblique_;
  alignment_ = other.alignment_;
  rotate_ = other.rotate_;
  rectWidth_ = other.rectWidth_;
  rectHeight_ = other.rectHeight_;
  arcStart_ = other.arcStart_;
  arcSweep_ = other.arcSweep_;
  clockwise_ = other.clockwise_;
  radiusX_ = other.radiusX_;
  radiusY_ = other.radiusY_;
  insert_ = other.insert_;
  ellipse_ = CloneOf(other.ellipse_);
  frame_ = CloneOf(other.frame_);
  content_ = other.content_ ? other.content_->Clone() : nullptr;
  // The copied curves already show these edits. The records are kept for the next regeneration and
  // must not be replayed here, or the edits would apply twice.
  records_ = other.records_;
  glyphs_.clear();
  // Each record owns its curves, so they are cloned one by one and the two texts share none.
  for (const KVGlyphRecord& source : other.glyphs_) {
    KVGlyphRecord copy;
    copy.line = source.line;
    copy.index = source.index;
    copy.advance = source.advance;
    for (const auto& curve : source.curves) {
      copy.curves.emplace_back(static_cast<IKVGeCurve*>(curve->Clone()));
    }
    glyphs_.push_back(std::move(copy));
  }
}

// --- Font, content and layout ------------------------------------------------

bool CKVDbText::SetFontFace(int32_t kind, const char16_t* face, const char16_t* bigFace,
                            bool perLineFonts, long charset) {
  // Names longer than the face fields are refused, not cut.
  if (!FitsFace(face) || !FitsFace(bigFace)) return false;
  // Nothing has been changed up to this point, so a refused name leaves the old font fully in
  // place.
  charset_ = KV::db::ClampToInt32(charset);
  fontKind_ = kind;
  // A null name keeps the current one; an empty string replaces it.
  if (face != nullptr) face_ = face;
  if (bigFace != nullptr) bigFace_ = bigFace;
  perLineFonts_ = perLineFonts;
  // With per-line fonts, lines that name no font of their own fall back to these two.
  savedFace_ = face_;
  savedBigFace_ = bigFace_;
  return true;
}

// The sign of a size is dropped: a height of -5 is stored as 5.
void CKVDbText::SetFontInfo(double height, double width, bool bold, bool italic) {
  height_ = std::fabs(height);
  width_ = std::fabs(width);
  bold_ = bold;
  italic_ = italic;
}

// The text keeps its own clone, so the caller still owns the content passed in. Null leaves the
// old content.
void CKVDbText::SetTextContext(const CKVTextContext* content) {
  if (content == nullptr) return;
  content_ = content->Clone();
}

void CKVDbText::SetAlignInfo(int16_t align, double columnGap, double lineGap, double oblique,
                             double rotate) {
  alignment_ = align;
  // Kept a second time because CoverTextToGeCurve sets alignment_ to 0 for per-line fonts and then
  // needs the original value to shift the finished block.
  attachment_ = align;
  columnGap_ = columnGap;
  lineGap_ = lineGap;
  oblique_ = oblique;
  rotate_ = rotate;
}

// Switches to rectangle mode and builds the frame with its first corner at the origin, reaching
// right and down: 40 by 10 gives (0,0), (40,0), (40,-10), (0,-10). It has to stay there until
// CoverTextToGeCurve moves it to the insertion point.
void CKVDbText::SetRectAlignBound(double width, double height) {
  rectWidth_ = std::fabs(width);
  rectHeight_ = std::fabs(height);
  mode_ = 1;
  const double w = rectWidth_, h = rectHeight_;
  frame_.reset(ClosedPolyline({{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}}));
}

// Switches to ellipse mode, with the ellipse and its bounding frame centred on the origin. Radii
// 20 and 10 give a frame of 40 by 20, which is why callers that pass a measured frame size halve
// it first.
void CKVDbText::SetEllipseAlignInfo(double rx, double ry, double start, double sweep,
                                    bool clockwise) {
  mode_ = 2;
  radiusX_ = std::fabs(rx);
  radiusY_ = std::fabs(ry);
  arcStart_ = start;
  arcSweep_ = sweep;
  clockwise_ = clockwise;
  const double a = radiusX_, b = radiusY_;
  ellipse_.reset(IKVBezierTool::ConvertEllipArc2Bezier(KVGePoint(0, 0), a, b, 0, kTwoPi, false));
  frame_.reset(ClosedPolyline({{-a, b}, {a, b}, {a, -b}, {-a, -b}, {-a, b}}));
}

bool CKVDbText::IsVariantText() const { return content_ && content_->IsVariant(); }

// Finds the first installed font whose file name contains the given name and returns its display
// name up to the first bracket. With no font list the name comes back unchanged; with a list but
// no match the result is empty.
std::u16string CKVDbText::GetFontDisplayName(const std::u16string& name) {
  const std::vector<kvp::KVInstalledFont> fonts = kvp::InstalledFonts();
  if (fonts.empty()) return name;
  for (const kvp::KVInstalledFont& font : fonts) {
    // The file-to-face lookup ignores case.
    if (!ContainsNoCase(font.file, name)) continue;
    const size_t bracket = font.name.find(u'(');
    return bracket == std::u16string::npos ? font.name : font.name.substr(0, bracket);
  }
  return std::u16string();
}

// --- Regeneration ------------------------------------------------------------

bool CKVDbText::CoverTextToGeCurve(double x, double y) {
  insert_ = KVGePoint(x, y);
  glyphs_.clear();
  // Per-line fonts are laid out with alignment 0 and shifted as one block further down, by
  // attachment_.
  if (perLineFonts_) alignment_ = 0;
  if (frame_) frame_->Move(x, y);

  CKVExtractTextGlyph extract;
  extract.SetFontFace(fontKind_, face_.c_str(), bigFace_.c_str(), charset_);
  extract.SetFontInfo(height_, width_, bold_, italic_);
  double totalAdvance = 0.0, cell = 0.0, leading = 0.0, ascent = 0.0, descent = 0.0;
  int lines = 0;
  if (content_) content_->GetLineCount(lines);
  for (int i = 0; i < lines; ++i) {
    if (perLineFonts_) {
      std::u16string face, bigFace;
      int kind = 0;
      content_->GetLineFont(i, face, bigFace, kind);
      // The line names no font, so it takes the names and kind given to SetFontFace.
      if (face.empty() && bigFace.empty()) {
        face = savedFace_;
        bigFace = savedBigFace_;
        kind = fontKind_;
      }
      if (kind == 0) face = GetFontDisplayName(face);
      extract.SetFontFace(kind, face.c_str(), bigFace.c_str(), 1);
    }
    int chars = 0;
    content_->GetCharCount(i, chars);
    for (int j = 0; j < chars; ++j) {
      char16_t ch = 0;
      content_->GetChar(i, j, ch);
      std::vector<IKVGeCurve*> curves;
      double m[7] = {0, 0, 0, 0, 0, 0, 0};
      extract.ConvertToCurves(ch, curves, m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
      totalAdvance += m[0];
      // Cell height and leading keep the largest value over the whole text, so one tall glyph
      // widens the spacing of all lines.
      cell = std::max(cell, m[1]);
      leading = std::max(leading, m[2]);
      // Glyphs without a real ascent do not overwrite the values; the last glyph that has one
      // decides.
      if (m[3] > 0.001) {
        ascent = m[3];
        descent = m[4];
      }
      KVGlyphRecord record;
      record.line = i;
      record.index = j;
      record.advance = m[0];
      // The record takes ownership of the curves returned by the extractor.
      for (IKVGeCurve* curve : curves) record.curves.emplace_back(curve);
      glyphs_.push_back(std::move(record));
    }
  }

  CKVTextLayout layout;
  const double lineHeight = cell + leading;
  if (mode_ == 0) {
    layout.SetAlignInfo(alignment_, lineHeight, columnGap_, lineGap_, oblique_, rotate_);
    layout.SetPointInfo(pointAlign_, totalAdvance, ascent, descent);
  } else if (mode_ == 1) {
    layout.SetRectInfo(rectWidth_, rectHeight_);
    layout.SetAlignInfo(alignment_, lineHeight, columnGap_, lineGap_, oblique_, rotate_);
  } else if (ellipse_) {
    ellipse_->Move(x, y);
    layout.SetEllipseInfo(radiusX_, radiusY_, arcStart_, arcSweep_, clockwise_, lineHeight);
  }
  layout.Layout(x, y, glyphs_);

  if (perLineFonts_) {
    Owned<IKVBound> all;
    for (const KVGlyphRecord& record : glyphs_) {
      for (const auto& curve : record.curves) Union(all, curve.get());
    }
    if (all) {
      const double w = all->GetWidth(), h = all->GetHeight();
      // Rows are attachment 0 to 9, with factors for the width and height of the block. 1 to 9 run
      // left, centre, right, from top to bottom. For attachment 5 and a block of 40 by 10 the
      // glyphs move by (-20, 5), which centres the block.
      static const double kShift[10][2] = {{0, 0},    {0, 0},  {-0.5, 0},   {-1, 0},
                                           {0, 0.5},  {-0.5, 0.5}, {-1, 0.5}, {0, 1},
                                           {-0.5, 1}, {-1, 1}};
      // Values outside 0 to 9 count as 0, no shift.
      const int a = attachment_ >= 0 && attachment_ <= 9 ? attachment_ : 0;
      for (KVGlyphRecord& record : glyphs_) {
        for (auto& curve : record.curves) curve->Move(kShift[a][0] * w, kShift[a][1] * h);
      }
    }
  }
  // The edits come last and in the order they were made, since they refer to finished positions
  // and a rotation followed by a move differs from the reverse.
  for (const KVTransformRecord& record : records_) {
    record.Replay(frame_.get());
    record.Replay(ellipse_.get());
    for (KVGlyphRecord& glyph : glyphs_) {
      for (auto& curve : glyph.curves) record.Replay(curve.get());
    }
  }
  return true;
}

// Advances variable content and regenerates, even when FireNext reports false; that result is
// passed on to the caller.
bool CKVDbText::FireNextText() {
  if (!content_) return false;
  double w = 0.0, h = 0.0;
  // The frame has already been moved and edited. Rebuilding it at the origin from its measured
  // size keeps CoverTextToGeCurve from moving it and replaying the records a second time.
  const bool sized = FrameSize(w, h);
  if (mode_ == 1 && frame_ && sized) {
    SetRectAlignBound(w, h);
  } else if (mode_ == 2 && ellipse_ && sized) {
    SetEllipseAlignInfo(w / 2.0, h / 2.0, arcStart_, arcSweep_, clockwise_);
  }
  const bool next = content_->FireNext();
  CoverTextToGeCurve(insert_.x, insert_.y);
  return next;
}

// Appends clones that the caller has to free. The result tells whether out holds anything,
// including curves that were there before the call.
bool CKVDbText::GetTextGeCurve(std::vector<IKVGeCurve*>& out) const {
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) {
      out.push_back(static_cast<IKVGeCurve*>(curve->Clone()));
    }
  }
  return !out.empty();
}

// --- Edits ---------------------------------------------------------------------

void CKVDbText::Apply(const KVTransformRecord& record) {
  records_.push_back(record);
  record.Replay(frame_.get());
  record.Replay(ellipse_.get());
  for (KVGlyphRecord& glyph : glyphs_) {
    for (auto& curve : glyph.curves) record.Replay(curve.get());
  }
}

// Every mode, the point mode too, keeps its insertion point and appends the
// record, so a regeneration (after reading, after the content advances)
// applies each edit exactly once.
void CKVDbText::Move(double dx, double dy) { Apply(KVTransformRecord::Move(dx, dy)); }

void CKVDbText::Rotate(const KVGePoint& base, double angle) {
  Apply(KVTransformRecord::Rotate(base, angle));
}

void CKVDbText::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  Apply(KVTransformRecord::Mirror(p1, p2));
}

// Scaling changes the frame or the insertion point and lays the text out again, so the characters
// keep their height. The exception is a rectangle text without a frame, where the scale is
// recorded like other edits.
void CKVDbText::Scale(const KVGePoint& base, double sx, double sy) {
  double w = 0.0, h = 0.0;
  if (mode_ == 0) {
    // A point text is laid out anew, with the same character height, where
    // its edited insertion point lands: the insertion point scaled about the
    // base, taken back through the records.
    KVGePoint at = insert_;
    for (const KVTransformRecord& record : records_) at = record.Apply(at);
    at.x = base.x + (at.x - base.x) * sx;
    at.y = base.y + (at.y - base.y) * sy;
    // Undone from newest to oldest, because the regeneration replays them again. With insertion
    // point (10,0), a recorded move by (5,0) and scale 2 about the origin, 15 becomes 30 and is
    // undone to 25; the replay brings it back to 30.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) it->Undo(at);
    CoverTextToGeCurve(at.x, at.y);
  } else if (mode_ == 1) {
    if (!frame_) {
      Apply(KVTransformRecord::Scale(base, sx, sy));
      return;
    }
    // The first corner is the edited insertion point. insert_ itself stays, and the corner's shift
    // is appended as a move: from (10,0) to (20,0) it is (10,0). As the last record it applies
    // after earlier rotations, in drawing coordinates.
    const KVGePoint before = frame_->GetStartPoint();
    frame_->Scale(base, sx, sy);
    const KVGePoint after = frame_->GetStartPoint();
    if (std::fabs(after.x - before.x) > kFrameShiftTolerance ||
        std::fabs(after.y - before.y) > kFrameShiftTolerance) {
      records_.push_back(KVTransformRecord::Move(after.x - before.x, after.y - before.y));
    }
    // Measured on the scaled frame, which is then replaced by an upright one at the origin; the
    // replay turns and moves it again.
    FrameSize(w, h);
    SetRectAlignBound(w, h);
    CoverTextToGeCurve(insert_.x, insert_.y);
  } else if (ellipse_) {
    ellipse_->Scale(base, sx, sy);
    if (frame_) frame_->Scale(base, sx, sy);
    FrameSize(w, h);
    SetEllipseAlignInfo(w / 2.0, h / 2.0, arcStart_, arcSweep_, clockwise_);
    CoverTextToGeCurve(insert_.x, insert_.y);
  }
}

// Takes the lengths of the first two sides instead of a bounding box, so a frame of 40 by 10 still
// measures 40 by 10 after a rotation. Without a usable frame it returns false and leaves both
// values untouched.
bool CKVDbText::FrameSize(double& width, double& height) const {
  if (!frame_ || frame_->GetCount() < 3) return false;
  const KVGePoint p0 = frame_->GetAt(0), p1 = frame_->GetAt(1), p2 = frame_->GetAt(2);
  width = std::hypot(p1.x - p0.x, p1.y - p0.y);
  height = std::hypot(p2.x - p1.x, p2.y - p1.y);
  return true;
}

// --- Drawing, bounds, hit tests --------------------------------------------------

IKVGeCurve* CKVDbText::DrawnFrame() const {
  if (mode_ == 1) return frame_.get();
  return ellipse_.get();
}

// Draws the dashed frame, the outlines, their array copies and the order label, in that order, so
// the outlines come after the frame. Nothing is drawn without a display or a resolved symbol.
void CKVDbText::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                     short mode) {
  if (display == nullptr) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  Owned<IKVBound> box(GetBound());
  if (IKVGeCurve* frame = DrawnFrame()) {
    IKVSymbol frameSymbol;
    frameSymbol.PutLineType(IKVSymbol::KVLINEDASH);
    frameSymbol.PutColor(kvp::GetSysColor(kvp::COLOR_GRAYTEXT));
    auto drawFrame = [&](double x, double y) {
      display->StartDrawing(0, &frameSymbol);
      display->Draw(frame, x, y, 0.0);
      display->FinishDrawing();
    };
    drawFrame(dx, dy);
    // drawFrame holds the symbol by reference, so this colour applies to the array copies while
    // the frame above was drawn in grey.
    frameSymbol.PutColor(kArrayFrameColour);
    WalkArrayCopies(box.get(), dx, dy, drawFrame);
  }
  auto drawOutlines = [&](IKVSymbol* with, double x, double y) {
    for (const KVGlyphRecord& record : glyphs_) {
      for (const auto& curve : record.curves) {
        display->StartDrawing(0, with);
        display->Draw(curve.get(), x, y, 0.0);
        display->FinishDrawing();
      }
    }
  };
  drawOutlines(drawWith, dx, dy);
  WalkArrayCopies(box.get(), dx, dy, [&](double x, double y) {
    drawOutlines(display->GetSimpleArraySymbol(), x, y);
  });
  // A text without curves or frame has no box and gets no label.
  if (box) DrawOrderLabel(display, box->GetCenter(), dx, dy, drawWith);
}

// The caller owns the box, which is null when nothing has bounds. The frame counts in rectangle
// mode and the ellipse in the other modes except the point mode.
IKVBound* CKVDbText::GetBound() const {
  Owned<IKVBound> all;
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) Union(all, curve.get());
  }
  if (mode_ == 1) {
    Union(all, frame_.get());
  } else if (mode_ != 0) {
    Union(all, ellipse_.get());
  }
  return all.release();
}

// The frame or ellipse can be picked as well as the glyphs; a point text reacts on its glyphs
// alone.
bool CKVDbText::IsOn(const KVGePoint& pt, double tol) const {
  if (mode_ == 1 && frame_ && frame_->IsOn(pt, tol)) return true;
  if (mode_ != 0 && mode_ != 1 && ellipse_ && ellipse_->IsOn(pt, tol)) return true;
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) {
      if (curve->IsOn(pt, tol)) return true;
    }
  }
  return false;
}

// Tests glyph curves only: a box that touches just the frame does not hit.
bool CKVDbText::IsIntersectBound(IKVBound* box) const {
  if (box == nullptr) return false;
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) {
      if (curve->IsIntersectBound(box)) return true;
    }
  }
  return false;
}

// Each glyph curve is flattened to a point list and tested under the matrix; the frame takes no
// part, unlike in IsOn.
bool CKVDbText::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                       double tol) const {
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) {
      const std::vector<KVGe3DPoint> points = FlatPoints(curve.get());
      if (KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol)) return true;
    }
  }
  return false;
}

bool CKVDbText::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                   IKVBound* box) const {
  for (const KVGlyphRecord& record : glyphs_) {
    for (const auto& curve : record.curves) {
      const std::vector<KVGe3DPoint> points = FlatPoints(curve.get());
      if (KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box)) return true;
    }
  }
  return false;
}

// --- Record ----------------------------------------------------------------------

bool CKVDbText::Write(IKVStream* stream) const {
  using namespace KV;
  using KV::tb::PutWide;
  if (stream == nullptr || !attribute_ || !arrange_) return false;
  // The order of fields is the file format and has to match Read exactly. The chain stops at the
  // first failure, so a false result can leave a partly written record in the stream.
  return Put(stream, mode_) && Put(stream, orderId_) && PutBool(stream, specialShow_) &&
         attribute_->Write(stream) && arrange_->Write(stream) && PutWide(stream, face_) &&
         PutWide(stream, bigFace_) && Put(stream, charset_) && Put(stream, fontKind_) &&
         Put(stream, height_) && Put(stream, width_) && PutBool(stream, bold_) &&
         PutBool(stream, italic_) && Put(stream, pointAlign_) && Put(stream, lineGap_) &&
         Put(stream, columnGap_) && Put(stream, oblique_) && Put(stream, alignment_) &&
         Put(stream, rotate_) && Put(stream, rectWidth_) && Put(stream, rectHeight_) &&
         Put(stream, arcStart_) && Put(stream, arcSweep_) && PutBool(stream, clockwise_) &&
         Put(stream, radiusX_) && Put(stream, radiusY_) &&
         PutBool(stream, frame_ != nullptr) && PutBool(stream, ellipse_ != nullptr) &&
         content_->Write(stream) && Put(stream, insert_.x) && Put(stream, insert_.y) &&
         KV::tb::WriteTransformRecords(stream, records_);
}

// Reads into a Stored first, so a stream that ends early leaves the text unchanged. Only a
// complete record is taken over, and the curves are then built anew.
bool CKVDbText::Read(IKVStream* stream) {
  using namespace KV;
  using KV::tb::GetWide;
  if (stream == nullptr) return false;
  Stored s;
  if (!(Get(stream, s.mode) && Get(stream, s.orderId) && GetBool(stream, s.specialShow) &&
        s.attribute->Read(stream) && s.arrange->Read(stream) && GetWide(stream, s.face) &&
        GetWide(stream, s.bigFace) && Get(stream, s.charset) && Get(stream, s.fontKind) &&
        Get(stream, s.height) && Get(stream, s.width) && GetBool(stream, s.bold) &&
        GetBool(stream, s.italic) && Get(stream, s.pointAlign) && Get(stream, s.lineGap) &&
        Get(stream, s.columnGap) && Get(stream, s.oblique) && Get(stream, s.alignment) &&
        Get(stream, s.rotate) && Get(stream, s.rectWidth) && Get(stream, s.rectHeight) &&
        Get(stream, s.arcStart) && Get(stream, s.arcSweep) && GetBool(stream, s.clockwise) &&
        Get(stream, s.radiusX) && Get(stream, s.radiusY) && GetBool(stream, s.hasFrame) &&
        GetBool(stream, s.hasEllipse) && s.content->Read(stream) && Get(stream, s.insert.x) &&
        Get(stream, s.insert.y) && KV::tb::ReadTransformRecords(stream, s.records))) {
    return false;
  }
  // A face longer than its field is refused: the text keeps the face it had.
  if (s.face.size() > kMaxFaceLength) s.face = face_;
  if (s.bigFace.size() > kMaxFaceLength) s.bigFace = bigFace_;

  mode_ = s.mode;
  orderId_ = s.orderId;
  specialShow_ = s.specialShow;
  attribute_ = std::move(s.attribute);
  arrange_ = std::move(s.arrange);
  face_ = s.face;
  bigFace_ = s.bigFace;
  charset_ = s.charset;
  fontKind_ = s.fontKind;
  height_ = s.height;
  width_ = s.width;
  bold_ = s.bold;
  italic_ = s.italic;
  pointAlign_ = s.pointAlign;
  lineGap_ = s.lineGap;
  columnGap_ = s.columnGap;
  oblique_ = s.oblique;
  alignment_ = s.alignment;
  rotate_ = s.rotate;
  rectWidth_ = s.rectWidth;
  rectHeight_ = s.rectHeight;
  arcStart_ = s.arcStart;
  arcSweep_ = s.arcSweep;
  clockwise_ = s.clockwise;
  radiusX_ = s.radiusX;
  radiusY_ = s.radiusY;
  // The old shapes carry the previous position and edits, so they are dropped and rebuilt at the
  // origin from the stored sizes.
  frame_.reset();
  ellipse_.reset();
  if (s.hasFrame) SetRectAlignBound(rectWidth_, rectHeight_);
  if (s.hasEllipse) SetEllipseAlignInfo(radiusX_, radiusY_, arcStart_, arcSweep_, clockwise_);
  // The text keeps the layout mode it was stored with: a rectangle text
  // keeps its own frame, a point text stays a point text.
  if (s.mode == 1 && s.hasFrame && s.hasEllipse) SetRectAlignBound(rectWidth_, rectHeight_);
  // The setters above change mode_ themselves; the stored mode has to be back before the
  // regeneration, which picks the layout by it.
  mode_ = s.mode;
  content_ = std::move(s.content);
  records_ = std::move(s.records);
  // Content and records must already be in place, because this call reads both. It also sets
  // insert_.
  CoverTextToGeCurve(s.insert.x, s.insert.y);
  return true;
}
