/*
 * Produces outline curves for single characters and whole strings and slants finished curves.
 * SetFontFace and SetFontInfo store the font, which ConvertToCurves uses to build a TrueType or
 * SHX glyph converter for each character. The string methods ignore that stored font: they take
 * their own font structure, turn it into a LOGFONTW and pass it to the contour functions. Oblique
 * works on whatever curves it is given.
 */
#include "textbarcode/fonts/CKVExtractTextGlyph.h"

#include <cmath>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/CKVFont.h"
#include "platform/text/KVCodePage.h"
#include "textbarcode/fonts/CKVContourText.h"
#include "textbarcode/fonts/CKVShxGlyph.h"
#include "textbarcode/fonts/CKVTrueTypeGlyph.h"
#include "textbarcode/fonts/KVShxFontData.h"

namespace {

// 2 / pi and 1 / pi turn radians into quarter turns and half turns.
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kOneOverPi = 0.3183098861837907;

size_t Length(const char16_t* text, size_t limit) {
  // Stops one past the limit, so an overlong text is never read to its end: with a limit of 5,
  // eight characters answer 6, which the caller sees as too long.
  size_t n = 0;
  while (n <= limit && text[n]) ++n;
  return n;
}

LOGFONTW LogFontOf(const IKVExtractTextGlyph::KVTrueTypeFontStruct& font) {
  LOGFONTW log;
  kvp::CopyLogFontFields(font, log);
  for (size_t i = 0; i < LF_FACESIZE; ++i) log.lfFaceName[i] = font.lfFaceName[i];
  // A face name that fills the whole field would otherwise have no terminator.
  log.lfFaceName[LF_FACESIZE - 1] = 0;
  return log;
}

template <class Curve>
void Shear(Curve* curve, double ymin, double slope) {
  // Moving just the stored points is enough for Bezier chains too, as a shear is an affine map and
  // the curve follows its control points.
  const long n = curve->GetCount();
  for (long i = 0; i < n; ++i) {
    const KVGePoint p = curve->GetAt(i);
    curve->SetAt(i, KVGePoint(p.x + (p.y - ymin) * slope, p.y));
  }
}

}  // namespace

// Names longer than the face fields hold are refused, not cut.
bool CKVExtractTextGlyph::SetFontFace(int kind, const char16_t* face, const char16_t* bigFace,
                                      int charset) {
  // Kind and character set are taken over even when a face name is then refused; the names change
  // only after both have passed.
  kind_ = kind;
  charset_ = charset;
  if (face == nullptr || Length(face, kMaxFaceLength) > kMaxFaceLength) return false;
  if (bigFace != nullptr && Length(bigFace, kMaxFaceLength) > kMaxFaceLength) return false;
  face_ = face;
  // A null big face leaves the one set before in place.
  if (bigFace != nullptr) bigFace_ = bigFace;
  return true;
}

bool CKVExtractTextGlyph::SetFontInfo(double height, double width, bool bold, bool italic) {
  height_ = height;
  width_ = width;
  bold_ = bold;
  italic_ = italic;
  return true;
}

bool CKVExtractTextGlyph::ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out,
                                          double& m1, double& m2, double& m3, double& m4,
                                          double& m5, double& m6, double& m7) {
  // Cleared first so that a kind without a converter answers false with zero measures.
  m1 = m2 = m3 = m4 = m5 = m6 = m7 = 0.0;
  if (kind_ == KVTRUETYPE) {
    const CKVTrueTypeGlyph glyph(face_, charset_, height_, width_, bold_, italic_);
    CKVTrueTypeGlyph::Metrics metrics;
    const bool made = glyph.ConvertToCurves(ch, out, metrics);
    double* m[7] = {&m1, &m2, &m3, &m4, &m5, &m6, &m7};
    // The measures are copied whether or not curves were made.
    for (int i = 0; i < 7; ++i) *m[i] = metrics.values[i];
    return made;
  }
  if (kind_ == KVSHX) {
    CKVShxGlyph glyph(face_, bigFace_, height_);
    // An SHX glyph receives only the first three measures; m4 to m7 stay zero.
    return glyph.ConvertToCurves(ch, out, m1, m2, m3);
  }
  return false;
}

int CKVExtractTextGlyph::GetShxFontType(const char16_t* path) {
  if (path == nullptr) return 0;
  return KV::tb::ShxFileType(kvp::Utf16ToNarrow(path, kvp::kCodePageUtf8));
}

bool CKVExtractTextGlyph::Oblique(std::vector<IKVGeCurve*>& curves, double angle) {
  // The first pass joins the bounds of all curves, because they must slant about one common base
  // line and not each about its own.
  IKVBound all;
  bool any = false;
  for (IKVGeCurve* curve : curves) {
    if (curve == nullptr) continue;
    IKVBound* box = curve->GetBound();
    if (box == nullptr) continue;
    if (any) {
      all.UnionBound(box);
    } else {
      // The first box is copied, not united, so that the initial state of the empty bound doesn't
      // enter the result.
      all.Clonefrom(box);
      any = true;
    }
    // Each box from GetBound has to be released here, after its values were taken over.
    box->Release();
  }
  if (!any) return false;
  // At a quarter turn the tangent has no finite value, and at a half turn it is zero. Both leave
  // the curves unchanged and answer true. The tolerance of 0.001 is about 0.09 degrees for the
  // quarter turn.
  const bool quarterTurn = std::fabs(std::fabs(angle * kTwoOverPi) - 1.0) < 0.001;
  const bool halfTurn = std::fabs(std::fabs(angle * kOneOverPi) - 1.0) < 0.001;
  if (quarterTurn || halfTurn) return true;
  // (y - ymin) / height * (height * tan) without the division, so a flat
  // union does not divide by zero.
  const double slope = std::tan(angle);
  // Points on the lowest line stay put and the others shift in proportion to their height: at 45
  // degrees the slope is 1, so a point 10 above ymin moves 10 to the right.
  const double ymin = all.GetYMin();
  for (IKVGeCurve* curve : curves) {
    if (curve == nullptr) continue;
    // The type decides the cast. Curves of other types count towards the common bound but keep
    // their points.
    if (curve->GetType() == IKVGeEntity::KVGEPOLYLINE) {
      Shear(static_cast<IKVGePolyline*>(curve), ymin, slope);
    } else if (curve->GetType() == IKVGeEntity::KVGEBEZIER) {
      Shear(static_cast<IKVGeBezier*>(curve), ymin, slope);
    }
  }
  return true;
}

bool CKVExtractTextGlyph::GetContourTextOut(std::vector<IKVGeCurve*>& out,
                                            const IKVExtractTextGlyph::KVTrueTypeFontStruct* font,
                                            unsigned int align, double x, double y,
                                            const char16_t* text, int count, const XFORM* xform) {
  (void)count;
  if (font == nullptr) return false;
  const LOGFONTW log = LogFontOf(*font);
  // The text is written up to its terminator; count has no influence.
  return KV::tb::ContourTextOut(out, &log, align, x, y, text, xform);
}

bool CKVExtractTextGlyph::GetContourExtTextOut(
    std::vector<IKVGeCurve*>& out, const IKVExtractTextGlyph::KVTrueTypeFontStruct* font,
    unsigned int align, double x, double y, unsigned int options, const RECT* rect,
    const char16_t* text, unsigned int count, const int* spacing, const XFORM* xform) {
  // Tested before LogFontOf, which takes the font by reference.
  if (font == nullptr) return false;
  const LOGFONTW log = LogFontOf(*font);
  return KV::tb::ContourExtTextOut(out, &log, align, x, y, options, rect, text, count, spacing,
                                   xform);
}
