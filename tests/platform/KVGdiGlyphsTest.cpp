/*
 * Compares the glyph outlines, widths and text metrics of the GDI-style functions with known
 * figures of two installed fonts. The fixture keeps one screen context and the font selected into
 * it: a test calls Font first, then asks for outlines or metrics through that context. At a height
 * of -2048 one pixel equals one unit of DejaVu Sans, so the expected numbers are the font's own
 * design coordinates. Records turns the binary outline into text that can be compared and read in
 * a failure message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiGlyphs.h"
#include "platform/gdi/KVGdiText.h"

namespace {

MAT2 Scale(int16_t sx, int16_t sy) {
  MAT2 m;
  m.eM11.value = sx;
  m.eM22.value = sy;
  return m;
}

// Whole part plus 65536ths: a fract of 32768 adds 0.5.
double Fixed(const FIXED& f) { return f.value + f.fract / 65536.0; }

// The records of a native outline as text: "P(x,y) L(x,y x,y) Q(...) C(...)".
std::string Records(const std::vector<uint8_t>& data) {
  std::string out;
  size_t at = 0;
  auto point = [](const POINTFX& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", Fixed(p.x), Fixed(p.y));
    return std::string(text);
  };
  // Each contour starts with a header whose cb counts the header and its curve records, so adding
  // it leads to the next contour. The structures are copied out with memcpy because the bytes need
  // not be aligned for them.
  while (at + sizeof(TTPOLYGONHEADER) <= data.size()) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, data.data() + at, sizeof header);
    if (!out.empty()) out += " ";
    out += "P" + std::to_string(header.dwType) + "(" + point(header.pfxStart) + ")";
    size_t pos = at + sizeof header;
    // A curve record is 2 bytes of type, 2 bytes of point count, then that many points.
    while (pos < at + header.cb) {
      WORD type = 0, count = 0;
      std::memcpy(&type, data.data() + pos, 2);
      std::memcpy(&count, data.data() + pos + 2, 2);
      pos += 4;
      out += type == TT_PRIM_LINE ? " L(" : type == TT_PRIM_QSPLINE ? " Q(" : " C(";
      for (WORD i = 0; i < count; ++i, pos += sizeof(POINTFX)) {
        POINTFX p;
        std::memcpy(&p, data.data() + pos, sizeof p);
        if (i) out += " ";
        out += point(p);
      }
      out += ")";
    }
    at += header.cb;
  }
  return out;
}

class KVGdiGlyphs : public ::testing::Test {
 protected:
  void SetUp() override { hdc_ = kvp::GetDC(nullptr); }
  void TearDown() override {
    // The font must leave the context before the context is released.
    Select(nullptr);
    kvp::ReleaseDC(nullptr, hdc_);
  }
  void Select(HFONT font) {
    if (font_) {
      // The earlier object goes back in before the font is deleted, since GDI does not delete a
      // selected font. It also means that old_ is the context's first font each time, not a
      // deleted one.
      kvp::SelectObject(hdc_, old_);
      kvp::DeleteObject(font_);
      font_ = nullptr;
    }
    if (font) {
      font_ = font;
      old_ = kvp::SelectObject(hdc_, font);
    }
  }
  // A negative height asks for that em size, a positive one for the height of the whole cell.
  void Font(int32_t height, const char16_t* face, int32_t weight = FW_NORMAL) {
    Select(kvp::CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0,
                            ANTIALIASED_QUALITY, VARIABLE_PITCH, face));
  }
  std::vector<uint8_t> Outline(UINT ch, GLYPHMETRICS* gm, const MAT2& m = Scale(1, 1)) {
    // The first call passes no buffer and learns the size; the second must fill exactly that many
    // bytes. A size of 0 is a valid answer for a blank glyph.
    const DWORD size = kvp::GetGlyphOutlineW(hdc_, ch, GGO_NATIVE, gm, 0, nullptr, &m);
    EXPECT_NE(size, GDI_ERROR);
    // GDI_ERROR is the largest DWORD, so using it as a length would ask for about 4 GB.
    std::vector<uint8_t> data(size == GDI_ERROR ? 0 : size);
    if (!data.empty()) {
      EXPECT_EQ(kvp::GetGlyphOutlineW(hdc_, ch, GGO_NATIVE, gm, size, data.data(), &m), size);
    }
    return data;
  }
  HDC hdc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

TEST_F(KVGdiGlyphs, NativeOutlineAtTheEmSizeIsTheFontsOwnOutline) {
  Font(-2048, u"DejaVu Sans");  // one pixel per font unit
  GLYPHMETRICS gm;
  EXPECT_EQ(Records(Outline('H', &gm)),
            "P24(201,1493) L(403,1493 403,881 1137,881 1137,1493 1339,1493 1339,0 1137,0 "
            "1137,711 403,711 403,0 201,0)");
  // The H runs from x = 201 to 1339, and 1339 - 201 = 1138.
  EXPECT_EQ(gm.gmBlackBoxX, 1138u);
  EXPECT_EQ(gm.gmBlackBoxY, 1493u);
  EXPECT_EQ(gm.gmptGlyphOrigin.x, 201);
  EXPECT_EQ(gm.gmptGlyphOrigin.y, 1493);
  EXPECT_EQ(gm.gmCellIncX, 1540);
  EXPECT_EQ(gm.gmCellIncY, 0);

  // Quadratic pieces: each run of control points ends at a point on the curve.
  const std::string o = Records(Outline('o', &gm));
  // Two control points in a row imply a point on the curve halfway between them: (479,991) and
  // (307,760) meet at (393,875.5), which the record does not list.
  EXPECT_EQ(o.rfind("P24(627,991) Q(479,991 307,760 307,559) Q(307,358 478,127 627,127)", 0), 0u)
      << o;
  // The outer edge and the hole are separate contours.
  EXPECT_EQ(std::count(o.begin(), o.end(), 'P'), 2);
  EXPECT_EQ(o.find('L'), std::string::npos);

  // A blank character has metrics and no outline.
  EXPECT_EQ(Outline(' ', &gm).size(), 0u);
  EXPECT_EQ(gm.gmCellIncX, 651);
}

TEST_F(KVGdiGlyphs, CellHeightsAndMatricesScaleTheOutline) {
  Font(2384, u"DejaVu Sans");  // cell = Windows ascent + descent: em 2048
  GLYPHMETRICS gm;
  const std::string cell = Records(Outline('H', &gm));
  Font(-2048, u"DejaVu Sans");
  // 1901 + 483 = 2384, so the two requests select the same size and must give the same outline.
  EXPECT_EQ(Records(Outline('H', &gm)), cell);
  Outline('H', &gm, Scale(2, 1));
  // The matrix doubles x: 1138 becomes 2276, the origin 201 becomes 402 and the advance 1540
  // becomes 3080.
  EXPECT_EQ(gm.gmBlackBoxX, 2276u);
  EXPECT_EQ(gm.gmptGlyphOrigin.x, 402);
  EXPECT_EQ(gm.gmCellIncX, 3080);
  Font(-37, u"DejaVu Sans");
  const MAT2 identity = Scale(1, 1);
  // A metrics request has no outline to measure and returns 1 on success.
  EXPECT_EQ(kvp::GetGlyphOutlineW(hdc_, 'H', GGO_METRICS, &gm, 0, nullptr, &identity), 1u);
  EXPECT_EQ(gm.gmCellIncX, 28);  // 1540 * 37 / 2048 = 27.8
}

TEST_F(KVGdiGlyphs, CubicOutlinesComeAsCubicRecords) {
  Font(-1000, u"Noto Sans CJK SC");
  GLYPHMETRICS gm;
  const std::string o = Records(Outline('o', &gm));
  EXPECT_NE(o.find(" C("), std::string::npos) << o;
  EXPECT_EQ(o.find(" Q("), std::string::npos) << o;
  // A character the face lacks comes from a face that has it.
  Font(-1000, u"DejaVu Sans");
  EXPECT_GT(Outline(0x4E2D, &gm).size(), 0u);
  // The em is 1000 pixels and an ideograph is about one em wide, so a narrow substitute box would
  // fail here.
  EXPECT_GT(gm.gmCellIncX, 900);
}

TEST_F(KVGdiGlyphs, BadRequestsGiveTheErrorValue) {
  Font(-20, u"DejaVu Sans");
  GLYPHMETRICS gm;
  const MAT2 identity = Scale(1, 1);
  EXPECT_EQ(kvp::GetGlyphOutlineW(hdc_, 'H', GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(kvp::GetGlyphOutlineW(hdc_, 'H', 1, &gm, 0, nullptr, &identity), GDI_ERROR);
  uint8_t small[8];
  // Eight bytes cannot hold even the 16-byte contour header. A short buffer is an error, not a
  // partial copy.
  EXPECT_EQ(kvp::GetGlyphOutlineW(hdc_, 'H', GGO_NATIVE, &gm, sizeof small, small, &identity),
            GDI_ERROR);
  EXPECT_EQ(kvp::GetGlyphOutlineW(nullptr, 'H', GGO_NATIVE, &gm, 0, nullptr, &identity), GDI_ERROR);
  ABC abc;
  // The last character lies before the first, which makes the range invalid.
  EXPECT_FALSE(kvp::GetCharABCWidthsW(hdc_, 'B', 'A', &abc));
  EXPECT_FALSE(kvp::GetCharABCWidthsW(nullptr, 'A', 'A', &abc));
  TEXTMETRICW tm;
  EXPECT_FALSE(kvp::GetTextMetricsW(nullptr, &tm));
  EXPECT_EQ(kvp::GetOutlineTextMetricsW(nullptr, 0, nullptr), 0u);
}

TEST_F(KVGdiGlyphs, AdvancesAreRoundedAtTheSize) {
  struct Case {
    int32_t height;
    UINT ch;
    int32_t a, b, advance;
  };
  // At -37 the left edge of H is 201 * 37 / 2048 = 3.6 and its right edge 24.2. The box covers
  // pixels 3 to 25, which gives a = 3 and b = 22, while the advance of 27.8 rounds to 28.
  const Case cases[] = {
      {-2048, 'H', 201, 1138, 1540}, {-2048, 'l', 193, 184, 569},
      {-2048, ' ', 0, 0, 651},       {-37, 'H', 3, 22, 28},
      {-37, 'o', 2, 19, 23},
  };
  for (const Case& c : cases) {
    Font(c.height, u"DejaVu Sans");
    // One entry for each character of the range, here c.ch and the one after it.
    ABC abc[2];
    ASSERT_TRUE(kvp::GetCharABCWidthsW(hdc_, c.ch, c.ch + 1, abc));
    EXPECT_EQ(abc[0].abcA, c.a) << c.ch;
    EXPECT_EQ(abc[0].abcB, static_cast<UINT>(c.b)) << c.ch;
    EXPECT_EQ(abc[0].abcA + static_cast<int32_t>(abc[0].abcB) + abc[0].abcC, c.advance) << c.ch;
  }
}

TEST_F(KVGdiGlyphs, TextMetricsFollowTheWindowsCell) {
  struct Case {
    int32_t height;
    LONG ascent, descent, internal;
  };
  // DejaVu Sans: 2048 units per em, Windows ascent 1901, descent 483.
  const Case cases[] = {{-2048, 1901, 483, 336}, {2384, 1901, 483, 336}, {-37, 34, 9, 6},
                        {37, 30, 7, 5}, {0, 13, 3, 2}};
  for (const Case& c : cases) {
    Font(c.height, u"DejaVu Sans");
    TEXTMETRICW tm;
    ASSERT_TRUE(kvp::GetTextMetricsW(hdc_, &tm));
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.height;
    EXPECT_EQ(tm.tmDescent, c.descent) << c.height;
    // The sign of the height matters: -37 gives a cell of 34 + 9 = 43, while 37 is the cell
    // itself, 30 + 7.
    EXPECT_EQ(tm.tmHeight, c.ascent + c.descent) << c.height;
    // Internal leading is the cell height less the em: 2384 - 2048 = 336, and 43 - 37 = 6 for the
    // small font.
    EXPECT_EQ(tm.tmInternalLeading, c.internal) << c.height;
    EXPECT_EQ(tm.tmExternalLeading, 0) << c.height;
  }
}

TEST_F(KVGdiGlyphs, OutlineTextMetricsCarryTheEmSquareAndNames) {
  const struct {
    const char16_t* face;
    UINT em;
    const char16_t* family;
  } cases[] = {{u"DejaVu Sans", 2048, u"DejaVu Sans"}, {u"Noto Sans CJK SC", 1000, u"Noto Sans CJK SC"}};
  for (const auto& c : cases) {
    Font(1000, c.face);
    const UINT size = kvp::GetOutlineTextMetricsW(hdc_, 0, nullptr);
    // The names follow the structure in the same block, so the full size must exceed the structure
    // alone.
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRICW));
    std::vector<uint8_t> bytes(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(bytes.data());
    ASSERT_EQ(kvp::GetOutlineTextMetricsW(hdc_, size, otm), size);
    EXPECT_EQ(otm->otmSize, size);
    // The em square belongs to the font's design and does not follow the requested height of 1000.
    EXPECT_EQ(otm->otmEMSquare, c.em);
    // The name field is a byte offset from the start of the block, so it is checked against the
    // size before the string is read.
    ASSERT_LT(otm->otmpFamilyName, size);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + otm->otmpFamilyName)),
              c.family);
    OUTLINETEXTMETRICW part;
    // A buffer for the structure alone is accepted too: the fixed fields are filled and the return
    // value is the number of bytes given.
    EXPECT_EQ(kvp::GetOutlineTextMetricsW(hdc_, sizeof part, &part), sizeof part);
    EXPECT_EQ(part.otmEMSquare, c.em);
  }
}
