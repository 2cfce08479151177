/*
 * Checks fonts, text measuring and text drawing against a real installed face, DejaVu Sans. Glyph
 * shapes depend on the font, so most checks compare measurements with one another or allow a small
 * tolerance instead of fixing exact pixels. The fixture gives a test a white canvas with a 20
 * pixel font selected. Tests that select another font put the fixture's font back before deleting
 * their own. InkBox and CountNot turn what was drawn into numbers to compare.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/KVGdiTestSupport.h"
#include "platform/gdi/KVGdiText.h"

namespace {

using kvtest::GdiCanvas;
constexpr COLORREF kWhite = 0xFFFFFF;

// The box of pixels that differ from the background, or an empty box.
RECT InkBox(const GdiCanvas& canvas, int32_t width, int32_t height, COLORREF background) {
  // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom are
  // exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}. With no ink, right stays -1, which is
  // less than left.
  RECT box{width, height, -1, -1};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (canvas.At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

// The canvas is a member and outlives TearDown, so its context is still valid when the old font is
// selected back and font_ is deleted.
class KVGdiText : public ::testing::Test {
 protected:
  void SetUp() override {
    // A negative height asks for the character height without internal leading, here 20 pixels.
    // Without antialiasing, pixels are either text colour or background, which lets tests compare
    // exact colours.
    font_ = kvp::CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                             NONANTIALIASED_QUALITY, 0, "DejaVu Sans");
    ASSERT_NE(font_, nullptr);
    old_ = kvp::SelectObject(canvas_.Dc(), font_);
  }
  void TearDown() override {
    kvp::SelectObject(canvas_.Dc(), old_);
    kvp::DeleteObject(font_);
  }
  GdiCanvas canvas_{200, 60};
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(KVGdiText, FontComesFromFontconfig) {
  const std::string file = kvp::GetFontFile(font_);
  EXPECT_NE(file.find("DejaVuSans"), std::string::npos) << file;
  LOGFONTA log;
  // The size of the record: five 4-byte numbers, eight single bytes and a face name of 32 bytes
  // make 20 + 8 + 32 = 60.
  EXPECT_EQ(kvp::GetObject(font_, sizeof(log), &log), 60);
  EXPECT_EQ(log.lfHeight, -20);
  EXPECT_STREQ(log.lfFaceName, "DejaVu Sans");
  // An unknown face falls back to a face that exists.
  HFONT other = kvp::CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "No Such Face Anywhere");
  EXPECT_FALSE(std::string(kvp::GetFontFile(other)).empty());
  kvp::DeleteObject(other);
}

TEST_F(KVGdiText, WideFontsKeepTheirRecord) {
  HFONT wide = kvp::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0,
                                u"DejaVu Sans");
  ASSERT_NE(wide, nullptr);
  LOGFONTW log;
  // The face name takes 32 two-byte characters here, so the record has 28 + 64 = 92 bytes.
  EXPECT_EQ(kvp::GetObjectW(wide, sizeof(log), &log), 92);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"DejaVu Sans");
  LOGFONTA narrow;
  // The same font can be read through the narrow record too, with its face name converted and its
  // character set kept.
  EXPECT_EQ(kvp::GetObject(wide, sizeof(narrow), &narrow), 60);
  EXPECT_STREQ(narrow.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(narrow.lfCharSet, GB2312_CHARSET);
  // The weight takes part in choosing the file, so FW_BOLD must lead to a bold face.
  EXPECT_NE(std::string(kvp::GetFontFile(wide)).find("Bold"), std::string::npos);
  kvp::SelectObject(canvas_.Dc(), wide);
  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  EXPECT_TRUE(kvp::TextOutW(canvas_.Dc(), 5, 5, u"Wide", 4));
  EXPECT_GT(canvas_.CountNot(kWhite), 20);
  kvp::SelectObject(canvas_.Dc(), font_);
  kvp::DeleteObject(wide);
}

TEST_F(KVGdiText, MetricsAndExtentsAreSensible) {
  TEXTMETRICA tm;
  ASSERT_TRUE(kvp::GetTextMetricsA(canvas_.Dc(), &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 20);
  EXPECT_LE(tm.tmHeight, 26);
  EXPECT_GT(tm.tmAscent, tm.tmDescent);
  // The font was asked for with a character height of 20, and whatever the cell has beyond that is
  // internal leading.
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 20);
  SIZE one, two, empty;
  ASSERT_TRUE(kvp::GetTextExtentPoint32A(canvas_.Dc(), "Wi", 2, &one));
  ASSERT_TRUE(kvp::GetTextExtentPoint32A(canvas_.Dc(), "WiWi", 4, &two));
  ASSERT_TRUE(kvp::GetTextExtentPoint32A(canvas_.Dc(), "", 0, &empty));
  // Exact equality means that widths simply add up, with no kerning between the two halves.
  EXPECT_EQ(two.cx, 2 * one.cx);
  EXPECT_EQ(one.cy, tm.tmHeight);
  EXPECT_EQ(empty.cx, 0);
  SIZE narrow, wide;
  kvp::GetTextExtentPoint32A(canvas_.Dc(), "iiii", 4, &narrow);
  kvp::GetTextExtentPoint32A(canvas_.Dc(), "WWWW", 4, &wide);
  EXPECT_LT(narrow.cx, wide.cx);
  // A positive height is the cell height.
  HFONT cell = kvp::CreateFontA(30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
  kvp::SelectObject(canvas_.Dc(), cell);
  kvp::GetTextMetricsA(canvas_.Dc(), &tm);
  // Scaling to a cell height rounds to whole pixels, so one pixel of difference is accepted.
  EXPECT_NEAR(tm.tmHeight, 30, 1);
  kvp::SelectObject(canvas_.Dc(), font_);
  kvp::DeleteObject(cell);
  // Widths: 2x the average gives about twice as wide; an absurd width is the
  // widest size, not a narrow one.
  TEXTMETRICA normal;
  kvp::GetTextMetricsA(canvas_.Dc(), &normal);
  // The first case allows two pixels for rounding. The second asks for the largest 32-bit width,
  // which must end at a very wide font instead of wrapping round to a small one.
  const struct {
    int32_t width;
    int32_t least;
  } widths[] = {{2 * normal.tmAveCharWidth, 2 * normal.tmAveCharWidth - 2},
                {2147483647, 50 * normal.tmAveCharWidth}};
  for (const auto& w : widths) {
    HFONT wide = kvp::CreateFontA(-20, w.width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    kvp::SelectObject(canvas_.Dc(), wide);
    ASSERT_TRUE(kvp::GetTextMetricsA(canvas_.Dc(), &tm));
    EXPECT_GE(tm.tmAveCharWidth, w.least) << w.width;
    kvp::SelectObject(canvas_.Dc(), font_);
    kvp::DeleteObject(wide);
  }
}

TEST_F(KVGdiText, TextRendersInTheTextColourAtTheAlignedPlace) {
  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  kvp::SetTextColor(canvas_.Dc(), 0x0000FF);
  ASSERT_TRUE(kvp::ExtTextOutA(canvas_.Dc(), 10, 5, 0, nullptr, "Hello", 5, nullptr));
  // By default the given point is the top left corner of the cell. Ink may start a few pixels to
  // its right, because a glyph has some space on its left side.
  const RECT topLeft = InkBox(canvas_, 200, 60, kWhite);
  ASSERT_LT(topLeft.left, topLeft.right);
  EXPECT_GE(topLeft.left, 10);
  EXPECT_LE(topLeft.left, 13);
  EXPECT_GE(topLeft.top, 5);
  EXPECT_EQ(canvas_.At(topLeft.left + 1, topLeft.top + 5) == 0x0000FFu ||
                canvas_.CountNot(kWhite) > 50,
            true);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = canvas_.At(x, y);
      ASSERT_TRUE(c == kWhite || c == 0x0000FFu);  // no blending without antialiasing
    }
  SIZE size;
  kvp::GetTextExtentPoint32A(canvas_.Dc(), "Hello", 5, &size);
  TEXTMETRICA tm;
  kvp::GetTextMetricsA(canvas_.Dc(), &tm);

  // TA_BOTTOM | TA_CENTER (14): centred on x, the cell's bottom at y.
  canvas_.Clear(kWhite);
  // Returns the previous alignment, which also confirms that a new context starts at the top left.
  EXPECT_EQ(kvp::SetTextAlign(canvas_.Dc(), TA_CENTER | TA_BOTTOM), TA_LEFT | TA_TOP);
  EXPECT_EQ(kvp::GetTextAlign(canvas_.Dc()), 14u);
  // The background colour is still white, so an opaque cell adds nothing to the ink box measured
  // next.
  kvp::ExtTextOutA(canvas_.Dc(), 100, 50, ETO_OPAQUE, nullptr, "Hello", 5, nullptr);
  const RECT centred = InkBox(canvas_, 200, 60, kWhite);
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 100.0, 3.0);
  EXPECT_LE(centred.bottom, 50);
  // "Hello" has no letter below the baseline, so its ink ends about tmDescent pixels above the
  // bottom of the cell.
  EXPECT_GE(centred.bottom, 50 - tm.tmDescent - 1);
  EXPECT_GE(centred.top, 50 - tm.tmHeight);
}

TEST_F(KVGdiText, OpaqueModeFillsTheCell) {
  kvp::SetBkColor(canvas_.Dc(), 0x00FF00);
  // No background mode was set: a new context is opaque, so the cell is filled behind the letters.
  kvp::ExtTextOutA(canvas_.Dc(), 10, 10, 0, nullptr, "ab", 2, nullptr);
  SIZE size;
  kvp::GetTextExtentPoint32A(canvas_.Dc(), "ab", 2, &size);
  EXPECT_EQ(canvas_.At(10, 10), 0x00FF00u);
  EXPECT_EQ(canvas_.At(10 + size.cx - 1, 10 + size.cy - 1), 0x00FF00u);
  // The cell excludes its right and bottom edges, so the first pixel past either one is still
  // white.
  EXPECT_EQ(canvas_.At(10 + size.cx, 10), kWhite);
  EXPECT_EQ(canvas_.At(10, 10 + size.cy), kWhite);
}

// Opaque cells, underlines and ETO_OPAQUE boxes wholly beside the bitmap fill
// nothing (and write no memory outside it).
TEST_F(KVGdiText, OpaqueTextBesideTheBitmapTouchesNothing) {
  // The two ones switch on underline and strikeout, which are drawn as bars and need clipping of
  // their own.
  HFONT underlined = kvp::CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 1, 1, ANSI_CHARSET, 0, 0,
                                      NONANTIALIASED_QUALITY, 0, "DejaVu Sans");
  kvp::SelectObject(canvas_.Dc(), underlined);
  kvp::SetBkColor(canvas_.Dc(), 0x00FF00);
  // The places lie right, left, below and above the 200 by 60 canvas. The last is close to the
  // largest 32-bit value, where adding to x leaves little room.
  const POINT places[] = {{500, 10}, {-500, 10}, {10, 500}, {10, -500}, {2147483000, 10}};
  for (const POINT& p : places) {
    EXPECT_TRUE(kvp::TextOutA(canvas_.Dc(), p.x, p.y, "abc", 3));
  }
  const RECT beside{300, 0, 400, 20};
  EXPECT_TRUE(kvp::ExtTextOutA(canvas_.Dc(), 300, 0, ETO_OPAQUE, &beside, "a", 1, nullptr));
  RECT drawn{250, 5, 400, 40};
  EXPECT_GT(kvp::DrawTextA(canvas_.Dc(), "abc", -1, &drawn, DT_LEFT), 0);
  kvp::SelectObject(canvas_.Dc(), font_);
  kvp::DeleteObject(underlined);
  // One count covers every draw above, since the canvas was not cleared in between.
  EXPECT_EQ(canvas_.CountNot(kWhite), 0);
}

// The glyph cache of a font is bounded: after many distinct glyphs of the
// largest size (more than the cache holds) a glyph drawn again is the same.
TEST(KVGdiTextCache, GlyphsDrawTheSameAfterTheCacheStartsAfresh) {
  GdiCanvas first(1200, 1200);
  GdiCanvas again(1200, 1200);
  HFONT huge = kvp::CreateFontA(-2048, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                NONANTIALIASED_QUALITY, 0, "DejaVu Sans");
  for (GdiCanvas* c : {&first, &again}) {
    kvp::SelectObject(c->Dc(), huge);
    kvp::SetBkMode(c->Dc(), TRANSPARENT);
  }
  // 'W' scrolled so that its middle part lands on the bitmap.
  EXPECT_TRUE(kvp::TextOutA(first.Dc(), -400, -400, "W", 1));
  // 'W' is missing from the list on purpose: the first canvas has already put it into the cache,
  // and these glyphs must push it out before it is drawn again.
  const char many[] = "ABCDEFGHKMNOPQRSUVXYZabdghkmnopqw@#%&";
  // At x = -5000 the glyphs end left of the bitmap. They pass through the cache but leave no ink
  // that would upset the comparison.
  for (const char* p = many; *p; ++p) kvp::TextOutA(again.Dc(), -5000, 0, p, 1);
  EXPECT_TRUE(kvp::TextOutA(again.Dc(), -400, -400, "W", 1));
  // Rules out two blank canvases, which would be equal as well.
  EXPECT_GT(first.CountNot(kWhite), 10000);
  EXPECT_EQ(first.Pixels(), again.Pixels());
  for (GdiCanvas* c : {&first, &again}) kvp::SelectObject(c->Dc(), kvp::GetStockObject(SYSTEM_FONT));
  kvp::DeleteObject(huge);
}

TEST_F(KVGdiText, DrawTextMeasuresAlignsAndClips) {
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing: the rectangle receives the size and the result is the
  // height. The -1 means the text runs to its terminating zero.
  const int32_t height = kvp::DrawTextA(canvas_.Dc(), "one\ntwo lines", -1, &calc, DT_CALCRECT);
  TEXTMETRICA tm;
  kvp::GetTextMetricsA(canvas_.Dc(), &tm);
  EXPECT_EQ(height, 2 * tm.tmHeight);
  EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);
  SIZE size;
  kvp::GetTextExtentPoint32A(canvas_.Dc(), "two lines", 9, &size);
  // The width is that of the longest line, not the sum of both.
  EXPECT_EQ(calc.right, size.cx);
  // "&" marks a mnemonic and is not drawn; "&&" is one ampersand.
  RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
  kvp::DrawTextA(canvas_.Dc(), "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  kvp::DrawTextA(canvas_.Dc(), "File", -1, &b, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, b.right);

  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  RECT box{50, 10, 150, 50};
  // DT_VCENTER takes effect only together with DT_SINGLELINE. The middle of the box is (50 + 150)
  // / 2 = 100 across and (10 + 50) / 2 = 30 down.
  kvp::DrawTextA(canvas_.Dc(), "Centred", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT ink = InkBox(canvas_, 200, 60, kWhite);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 3.0);
  // The looser vertical tolerance is needed because the cell is centred, not the ink, and the
  // letters do not fill the cell evenly.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30.0, 5.0);
  // Clipped to the rectangle.
  canvas_.Clear(kWhite);
  // Ten pixels are too few for the text in both directions, so clipping is needed on the right and
  // at the bottom.
  RECT small{20, 20, 30, 30};
  kvp::DrawTextA(canvas_.Dc(), "WWWWWWWW", -1, &small, DT_LEFT | DT_SINGLELINE);
  const RECT clipped = InkBox(canvas_, 200, 60, kWhite);
  EXPECT_GE(clipped.left, 20);
  EXPECT_LE(clipped.right, 30);
  EXPECT_LE(clipped.bottom, 30);
}

TEST_F(KVGdiText, WordBreakWrapsAtTheWidth) {
  // The width of 60 goes in as the limit for wrapping; the height of 0 is replaced by the measured
  // one.
  RECT box{0, 0, 60, 0};
  TEXTMETRICA tm;
  kvp::GetTextMetricsA(canvas_.Dc(), &tm);
  const int32_t height =
      kvp::DrawTextA(canvas_.Dc(), "aa bb cc dd ee ff", -1, &box, DT_CALCRECT | DT_WORDBREAK);
  // At least two lines show that the text was wrapped, and the width below shows that no line
  // passes the limit.
  EXPECT_GE(height, 2 * tm.tmHeight);
  EXPECT_LE(box.right, 60);
}

TEST_F(KVGdiText, AntialiasedTextBlends) {
  HFONT smooth = kvp::CreateFontA(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0,
                                  "DejaVu Sans");
  kvp::SelectObject(canvas_.Dc(), smooth);
  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  kvp::ExtTextOutA(canvas_.Dc(), 5, 5, 0, nullptr, "Ravo", 4, nullptr);
  int64_t grey = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = canvas_.At(x, y);
      // The text is black on white, so a pixel that is neither colour must be a mixture made by
      // smoothing an edge.
      grey += c != kWhite && c != 0;
    }
  EXPECT_GT(grey, 0);
  kvp::SelectObject(canvas_.Dc(), font_);
  kvp::DeleteObject(smooth);
}

// U+1D49C is in DejaVu Math TeX Gyre only (fonts-dejavu-core); U+E000 is in
// no installed face.
TEST_F(KVGdiText, MissingCharactersComeFromAnotherFace) {
  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  // This character lies above U+FFFF and takes two UTF-16 units, so the call below passes a length
  // of 2 for a single glyph.
  const char16_t script[] = u"\U0001D49C";
  const char16_t missing[] = u"\uE000";
  ASSERT_TRUE(kvp::ExtTextOutW(canvas_.Dc(), 10, 10, 0, nullptr, script, 2, nullptr));
  const std::vector<uint32_t> fromFallback = canvas_.Pixels();
  canvas_.Clear(kWhite);
  kvp::ExtTextOutW(canvas_.Dc(), 10, 10, 0, nullptr, missing, 1, nullptr);
  EXPECT_GT(canvas_.CountNot(kWhite), 0);  // the missing-glyph box
  // Both were drawn at the same place, so different pixels show that the first character got a
  // real glyph and not the box.
  EXPECT_NE(canvas_.Pixels(), fromFallback);
}

TEST_F(KVGdiText, NarrowTextIsInTheProcessCodePage) {
  // "中" in code page 936, and the same character in UTF-16.
  const char narrow[] = "\xD6\xD0";
  const char16_t wide[] = u"\u4E2D";
  SIZE a, b;
  // Two bytes form one character here. Reading them as two separate characters would give a
  // different width from the single UTF-16 unit.
  ASSERT_TRUE(kvp::GetTextExtentPoint32A(canvas_.Dc(), narrow, 2, &a));
  ASSERT_TRUE(kvp::GetTextExtentPoint32W(canvas_.Dc(), wide, 1, &b));
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_GT(a.cx, 0);
  // Explicit advances place each character.
  const INT dx[] = {30, 30, 30};
  kvp::SetBkMode(canvas_.Dc(), TRANSPARENT);
  // The advances replace the glyphs' own widths: the third letter starts at 30 + 30 = 60, so the
  // ink must reach at least that far.
  kvp::ExtTextOutA(canvas_.Dc(), 0, 0, 0, nullptr, "lll", 3, dx);
  EXPECT_NE(InkBox(canvas_, 200, 60, kWhite).right, -1);
  EXPECT_GE(InkBox(canvas_, 200, 60, kWhite).right, 60);
}

}  // namespace
