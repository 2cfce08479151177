// Glyph outlines, outline text metrics, ABC widths and the UTF-16 text
// metrics of the selected font.
#include "platform/gdi/KVGdiGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/CKVFont.h"
#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/CKVOutlineFont.h"
#include "platform/gdi/KVGdiNativeOutline.h"
#include "platform/text/KVCodePage.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Shared ownership keeps the font alive while the caller works with it. The result is null for an
// unknown context.
std::shared_ptr<CKVOutlineFont> OutlineFontOf(HDC hdc) {
  CKVGdiDc* dc = FindDc(hdc);
  return dc ? CKVOutlineFont::OfDc(*dc) : nullptr;
}

int32_t Clamp32(double v) {
  // A cast of an out-of-range double is undefined, so the limits come first. The comparisons are
  // negated so that NaN, which fails any comparison, also ends at a limit.
  if (!(v > -2147483647.0)) return -2147483647;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int32_t>(v);
}

void Transform(KVGlyphOutline& outline, const MAT2& m) {
  const double m11 = FromFixed(m.eM11), m12 = FromFixed(m.eM12);
  const double m21 = FromFixed(m.eM21), m22 = FromFixed(m.eM22);
  // The identity leaves points and bounds exactly as the font delivered them.
  if (m11 == 1.0 && m12 == 0.0 && m21 == 0.0 && m22 == 1.0) return;
  bool first = true;
  for (auto& contour : outline.contours) {
    for (KVOutlinePoint& p : contour) {
      // Both results need the old coordinates, so neither is stored until both are computed.
      const double x = m11 * p.x + m21 * p.y;
      const double y = m12 * p.x + m22 * p.y;
      p.x = x;
      p.y = y;
      // The first point seeds the bounds, which are rebuilt because a rotation or flip invalidates
      // the old ones. The advance is left to the caller.
      outline.left = first ? x : std::min(outline.left, x);
      outline.right = first ? x : std::max(outline.right, x);
      outline.bottom = first ? y : std::min(outline.bottom, y);
      outline.top = first ? y : std::max(outline.top, y);
      first = false;
    }
  }
}

}  // namespace

DWORD GetGlyphOutlineW(HDC hdc, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size,
                       void* buffer, const MAT2* matrix) {
  Lock lock(GdiLock());
  // The unhinted flag is dropped before the test, so it can accompany either format.
  const UINT kind = format & ~GGO_UNHINTED;
  if (!matrix || (kind != GGO_METRICS && kind != GGO_NATIVE)) return GDI_ERROR;
  const std::shared_ptr<CKVOutlineFont> font = OutlineFontOf(hdc);
  KVGlyphOutline outline;
  if (!font || !font->Outline(ch, &outline)) return GDI_ERROR;
  // Must precede the metrics, since the black box describes the transformed outline.
  Transform(outline, *matrix);
  if (metrics) {
    *metrics = GLYPHMETRICS();
    // The advance is a horizontal vector (advance, 0), so eM11 and eM12 alone affect it.
    const double advanceX = outline.advance * FromFixed(matrix->eM11);
    const double advanceY = outline.advance * FromFixed(matrix->eM12);
    // Adding a half before floor rounds to nearest: 7.5 gives 8. The clamp keeps the 16-bit cast
    // in range.
    metrics->gmCellIncX = static_cast<int16_t>(std::clamp(std::floor(advanceX + 0.5), -32768.0, 32767.0));
    metrics->gmCellIncY = static_cast<int16_t>(std::clamp(std::floor(advanceY + 0.5), -32768.0, 32767.0));
    if (!outline.contours.empty()) {
      // Edges are rounded outwards so that partly covered pixels count: left 0.3 and right 5.2
      // give origin 0 and width 6. The height works likewise, with y pointing up.
      const double left = std::floor(outline.left), top = std::ceil(outline.top);
      metrics->gmptGlyphOrigin = {Clamp32(left), Clamp32(top)};
      metrics->gmBlackBoxX = static_cast<UINT>(std::max(1, Clamp32(std::ceil(outline.right) - left)));
      metrics->gmBlackBoxY = static_cast<UINT>(std::max(1, Clamp32(top - std::floor(outline.bottom))));
    }
  }
  if (kind == GGO_METRICS) return 1;
  const std::vector<uint8_t> native = EncodeNativeOutline(outline);
  if (size == 0 || !buffer) return static_cast<DWORD>(native.size());
  // A short buffer is an error and stays unwritten; the outline is not cut.
  if (size < native.size()) return GDI_ERROR;
  std::memcpy(buffer, native.data(), native.size());
  return static_cast<DWORD>(native.size());
}

UINT GetOutlineTextMetricsW(HDC hdc, UINT size, OUTLINETEXTMETRICW* metrics) {
  Lock lock(GdiLock());
  const std::shared_ptr<CKVOutlineFont> font = OutlineFontOf(hdc);
  if (!font) return 0;
  OUTLINETEXTMETRICW record;
  std::u16string names[4];
  font->OutlineMetrics(&record, &names[0], &names[1], &names[2], &names[3]);
  // Reserves room for the record at the front. It is filled in last, because the name offsets and
  // total size are known once the names are appended.
  std::vector<uint8_t> bytes(sizeof record);
  uintptr_t* offsets[4] = {&record.otmpFamilyName, &record.otmpFaceName, &record.otmpStyleName,
                           &record.otmpFullName};
  for (int i = 0; i < 4; ++i) {
    *offsets[i] = bytes.size();
    // One extra unit holds the terminator, so a five-letter name takes 12 bytes. The resize
    // zero-fills it and the copy leaves it alone.
    const size_t n = (names[i].size() + 1) * sizeof(char16_t);
    const size_t at = bytes.size();
    bytes.resize(at + n, 0);
    std::memcpy(bytes.data() + at, names[i].data(), names[i].size() * sizeof(char16_t));
  }
  record.otmSize = static_cast<UINT>(bytes.size());
  std::memcpy(bytes.data(), &record, sizeof record);
  if (size == 0 || !metrics) return record.otmSize;
  // Here a short buffer receives a cut copy, and the return value is the number of bytes copied.
  // Name offsets may then point beyond them.
  const size_t n = std::min<size_t>(size, bytes.size());
  std::memcpy(metrics, bytes.data(), n);
  return static_cast<UINT>(n);
}

BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths) {
  Lock lock(GdiLock());
  if (!widths || last < first) return 0;
  const std::shared_ptr<CKVOutlineFont> font = OutlineFontOf(hdc);
  if (!font) return 0;
  // The end test sits at the bottom because c <= last would hold forever if last were the largest
  // UINT.
  for (UINT c = first;; ++c) {
    ABC abc;
    KVGlyphOutline outline;
    if (font->Outline(c, &outline)) {
      const int32_t advance = Clamp32(std::floor(outline.advance + 0.5));
      if (!outline.contours.empty()) {
        const double left = std::floor(outline.left);
        abc.abcA = Clamp32(left);
        abc.abcB = static_cast<UINT>(std::max(0, Clamp32(std::ceil(outline.right) - left)));
      }
      // C is whatever remains of the advance: advance 8, left 1 and right 6.4 give A 1, B 6, C 1.
      // It turns negative if the glyph overhangs. A space has A and B 0, so C is the full advance.
      abc.abcC = advance - abc.abcA - static_cast<int32_t>(abc.abcB);
    }
    // The caller's array needs last - first + 1 entries. A character without a glyph gets a blank
    // record.
    widths[c - first] = abc;
    if (c == last) break;
  }
  return 1;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
  Lock lock(GdiLock());
  if (!metrics) return 0;
  const std::shared_ptr<CKVOutlineFont> font = OutlineFontOf(hdc);
  if (!font) return 0;
  *metrics = font->Metrics();
  return 1;
}

}  // namespace kvp
