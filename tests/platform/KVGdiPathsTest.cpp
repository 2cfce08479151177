/*
 * Checks recording text outlines as paths on a screen device context, and reading them back as
 * points with a type byte apiece. The fixture selects a large font into the context, a test draws
 * text between BeginPath and EndPath, and Read() copies the closed path into vectors for
 * comparison. A path can be read only after EndPath, so the order of these calls matters. The last
 * test leaves paths aside and covers the mapping and graphics modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiPaths.h"
#include "platform/gdi/KVGdiText.h"

namespace {

struct Path {
  std::vector<POINT> points;
  std::vector<BYTE> types;
};

class KVGdiPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    hdc_ = kvp::GetDC(nullptr);
    // A negative height sets the em size, not the cell height. At 2048 pixels to the em, outline
    // coordinates come out as whole pixels, which the exact numbers below depend on.
    font_ = kvp::CreateFontW(-2048, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             0, ANTIALIASED_QUALITY, VARIABLE_PITCH, u"DejaVu Sans");
    old_ = kvp::SelectObject(hdc_, font_);
  }
  void TearDown() override {
    // The earlier font goes back first, so font_ is no longer selected when it is deleted.
    kvp::SelectObject(hdc_, old_);
    kvp::DeleteObject(font_);
    kvp::ReleaseDC(nullptr, hdc_);
  }
  Path Read() {
    Path p;
    // A size of 0 asks for the point count alone. The second call then fills buffers of exactly
    // that size.
    const int32_t n = kvp::GetPath(hdc_, nullptr, nullptr, 0);
    EXPECT_GE(n, 0);
    p.points.resize(n > 0 ? n : 0);
    p.types.resize(p.points.size());
    if (n > 0) {
      EXPECT_EQ(kvp::GetPath(hdc_, p.points.data(), p.types.data(), n), n);
    }
    return p;
  }
  HDC hdc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

TEST_F(KVGdiPaths, TheBracketAndGetPath) {
  EXPECT_EQ(kvp::GetPath(hdc_, nullptr, nullptr, 0), -1);  // no path yet
  ASSERT_TRUE(kvp::BeginPath(hdc_));
  EXPECT_EQ(kvp::GetPath(hdc_, nullptr, nullptr, 0), -1);  // still open
  ASSERT_TRUE(kvp::EndPath(hdc_));
  EXPECT_EQ(kvp::GetPath(hdc_, nullptr, nullptr, 0), 0);
  EXPECT_FALSE(kvp::EndPath(hdc_));
  kvp::BeginPath(hdc_);
  kvp::TextOutW(hdc_, 0, 0, u"l", 1);
  kvp::EndPath(hdc_);
  POINT one[1];
  BYTE type[1];
  EXPECT_EQ(kvp::GetPath(hdc_, one, type, 1), -1);  // too small
  EXPECT_TRUE(kvp::AbortPath(hdc_));
  EXPECT_EQ(kvp::GetPath(hdc_, nullptr, nullptr, 0), -1);
  EXPECT_EQ(kvp::GetPath(nullptr, nullptr, nullptr, 0), -1);
}

TEST_F(KVGdiPaths, TextAddsItsOutlinesAsFigures) {
  kvp::SetTextAlign(hdc_, TA_BASELINE);
  kvp::BeginPath(hdc_);
  EXPECT_TRUE(kvp::TextOutW(hdc_, 10, 20, u"H", 1));
  kvp::EndPath(hdc_);
  const Path h = Read();
  // One figure: the outline of H (font units are pixels) with y down, back
  // to its start by a closing straight piece.
  ASSERT_EQ(h.points.size(), 13u);
  EXPECT_EQ(h.types[0], PT_MOVETO);
  EXPECT_EQ(h.points[0].x, 211);
  // The text origin is (10, 20), so the left stem, 201 units in, starts at 10 + 201 = 211, and the
  // top, 1493 units up, at y = -1473.
  EXPECT_EQ(h.points[0].y, 20 - 1493);
  for (size_t i = 1; i < 12; ++i) EXPECT_EQ(h.types[i], PT_LINETO) << i;
  EXPECT_EQ(h.types[12], PT_LINETO | PT_CLOSEFIGURE);
  EXPECT_EQ(h.points[12].x, 211);
  EXPECT_EQ(h.points[11].y, 20);  // on the baseline

  // Curves come as Bezier triples; each character's figures start where its
  // advance puts it.
  kvp::SetTextAlign(hdc_, TA_TOP);
  kvp::BeginPath(hdc_);
  const INT dx[2] = {2000, 0};
  EXPECT_TRUE(kvp::ExtTextOutW(hdc_, 0, 0, 0, nullptr, u"oH", 2, dx));
  kvp::EndPath(hdc_);
  const Path oh = Read();
  size_t moves = 0, beziers = 0;
  for (size_t i = 0; i < oh.types.size(); ++i) {
    moves += oh.types[i] == PT_MOVETO;
    beziers += (oh.types[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
  }
  // The o has an outer and an inner outline and the H has one, which makes three figures.
  EXPECT_EQ(moves, 3u);
  EXPECT_GT(beziers, 0u);
  EXPECT_EQ(beziers % 3, 0u);
  // H is drawn last and takes 13 points, so its start is 13 from the end.
  const POINT& hStart = oh.points[oh.points.size() - 13];
  EXPECT_EQ(hStart.x, 2000 + 201);
  // With TA_TOP the baseline lies 1901 below y = 0, so the top of H is at 408.
  EXPECT_EQ(hStart.y, 1901 - 1493);  // the cell top at y = 0
}

TEST_F(KVGdiPaths, ModesAreKeptPerContext) {
  EXPECT_EQ(kvp::GetMapMode(hdc_), MM_TEXT);
  // An unknown mode is refused with 0, whereas a successful set returns the mode it replaced.
  EXPECT_EQ(kvp::SetMapMode(hdc_, 0), 0);
  EXPECT_EQ(kvp::GetGraphicsMode(hdc_), GM_COMPATIBLE);
  EXPECT_EQ(kvp::SetGraphicsMode(hdc_, GM_ADVANCED), GM_COMPATIBLE);
  EXPECT_EQ(kvp::SetGraphicsMode(hdc_, 7), 0);
  EXPECT_EQ(kvp::SetGraphicsMode(hdc_, GM_COMPATIBLE), GM_ADVANCED);
  EXPECT_EQ(kvp::SetMapMode(nullptr, MM_TEXT), 0);
}
