// Glyph bitmaps of a device context's font as OpenGL display lists.
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/CKVFont.h"
#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gl/KVGL.h"
#include "platform/gl/KVWgl.h"
#include "platform/text/KVCodePage.h"

namespace kvp {

namespace {

constexpr uint8_t kInkCoverage = 128;  // coverage from which a pixel is set
constexpr DWORD kLastNarrow = 0xFF;
constexpr DWORD kLastWide = 0xFFFF;

// One glyph as glBitmap takes it: 1 bit a pixel, most significant bit
// first, rows bottom first, each row in whole bytes.
struct GlyphBits {
  int32_t width = 0;
  int32_t rows = 0;
  float xOrigin = 0;
  float yOrigin = 0;
  float advance = 0;
  std::vector<GLubyte> bits;
};

GlyphBits BitsOf(const KVGlyph& glyph) {
  GlyphBits out;
  out.width = glyph.width;
  out.rows = glyph.rows;
  out.xOrigin = static_cast<float>(-glyph.left);
  out.yOrigin = static_cast<float>(glyph.rows - glyph.top);
  out.advance = static_cast<float>(glyph.advance);
  const size_t rowBytes = (static_cast<size_t>(glyph.width) + 7) / 8;
  out.bits.assign(rowBytes * static_cast<size_t>(glyph.rows), 0);
  for (int32_t r = 0; r < glyph.rows; ++r) {
    const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(r) * glyph.width;
    GLubyte* row = out.bits.data() + static_cast<size_t>(glyph.rows - 1 - r) * rowBytes;
    for (int32_t x = 0; x < glyph.width; ++x)
      if (coverage[x] >= kInkCoverage) row[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
  }
  return out;
}

// The glyphs of the characters in the font of hdc; false without a font.
bool GlyphsOf(HDC hdc, const std::vector<char32_t>& characters, std::vector<GlyphBits>& glyphs) {
  const std::lock_guard<std::recursive_mutex> lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  CKVGdiFontObject* selected = dc != nullptr ? dc->state.font.object.get() : nullptr;
  CKVFont* font = selected != nullptr ? selected->font.get() : nullptr;
  if (font == nullptr) return false;
  glyphs.clear();
  for (char32_t c : characters) {
    // A character that is no character (a lead byte alone) gets an empty list.
    const KVGlyph* glyph = c != 0 ? font->Glyph(c) : nullptr;
    glyphs.push_back(glyph != nullptr ? BitsOf(*glyph) : GlyphBits());
  }
  return true;
}

BOOL CompileLists(HDC hdc, const std::vector<char32_t>& characters, DWORD listBase) {
  if (wglGetCurrentContext() == nullptr) return 0;
  std::vector<GlyphBits> glyphs;
  if (!GlyphsOf(hdc, characters, glyphs)) return 0;
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBits& g = glyphs[i];
    glNewList(static_cast<GLuint>(listBase + i), GL_COMPILE);
    glBitmap(g.width, g.rows, g.xOrigin, g.yOrigin, g.advance, 0.0f,
             g.bits.empty() ? nullptr : g.bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return 1;
}

bool InRange(DWORD first, DWORD count, DWORD last) {
  return count > 0 && first <= last && count - 1 <= last - first;
}

}  // namespace

BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
  if (!InRange(first, count, kLastNarrow)) return 0;
  std::vector<char32_t> characters;
  for (DWORD b = first; b < first + count; ++b) {
    const std::u16string wide = NarrowToUtf16(std::string(1, static_cast<char>(b)));
    characters.push_back(wide.size() == 1 ? wide[0] : 0);
  }
  return CompileLists(hdc, characters, listBase);
}

BOOL wglUseFontBitmapsW(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
  if (!InRange(first, count, kLastWide)) return 0;
  std::vector<char32_t> characters;
  for (DWORD c = first; c < first + count; ++c) characters.push_back(c);
  return CompileLists(hdc, characters, listBase);
}

}  // namespace kvp
