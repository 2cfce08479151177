/*
 * Checks palette objects from creation through reading, changing and selecting them, then the
 * stock default palette and the system palette. One palette of three entries is carried through
 * the whole test, so later expectations depend on earlier edits, and it is deselected before being
 * deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/KVGdiTestSupport.h"

namespace {

// LOGPALETTE ends in an array whose real length is palNumEntries, so the storage is sized by hand:
// 4 bytes for the two WORD fields and 4 per entry, 16 bytes for three entries. The caller must
// keep the vector alive while using the cast pointer.
std::vector<uint8_t> LogPalette(const std::vector<PALETTEENTRY>& entries) {
  std::vector<uint8_t> bytes(4 + 4 * entries.size());
  auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) log->palPalEntry[i] = entries[i];
  return bytes;
}

TEST(KVGdiPalette, EntriesSelectionAndTheDefaultPalette) {
  const std::vector<uint8_t> bytes = LogPalette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  HPALETTE palette = kvp::CreatePalette(reinterpret_cast<const LOGPALETTE*>(bytes.data()));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(kvp::GetObjectType(palette), OBJ_PAL);
  WORD count = 0;
  // For a palette, GetObject yields just the entry count as a WORD, so it returns 2 bytes written,
  // not 3 entries.
  EXPECT_EQ(kvp::GetObject(palette, sizeof(count), &count), 2);
  EXPECT_EQ(count, 3);
  PALETTEENTRY out[4];
  // Four entries are asked for from index 1, but only indices 1 and 2 exist, so two are copied and
  // out[0] is entry 1. Starting at 3, just past the end, gives 0.
  EXPECT_EQ(kvp::GetPaletteEntries(palette, 1, 4, out), 2u);
  EXPECT_EQ(out[0].peRed, 4);
  EXPECT_EQ(out[1].peBlue, 9);
  EXPECT_EQ(kvp::GetPaletteEntries(palette, 3, 1, out), 0u);
  const PALETTEENTRY white{255, 255, 255, 0};
  EXPECT_EQ(kvp::SetPaletteEntries(palette, 2, 1, &white), 1u);
  kvp::GetPaletteEntries(palette, 2, 1, out);
  EXPECT_EQ(out[0].peGreen, 255);

  kvtest::GdiCanvas canvas(2, 2);
  HPALETTE old = kvp::SelectPalette(canvas.Dc(), palette, 0);
  EXPECT_EQ(old, kvp::GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(kvp::RealizePalette(canvas.Dc()), 0u);
  // Selecting the old palette returns ours, which proves it was the selected one and frees it for
  // the deletion below.
  EXPECT_EQ(kvp::SelectPalette(canvas.Dc(), old, 0), palette);
  // The default palette holds the 20 static colours.
  EXPECT_EQ(kvp::GetPaletteEntries(old, 0, 0, nullptr), 20u);
  kvp::GetPaletteEntries(old, 19, 1, out);
  EXPECT_EQ(out[0].peRed, 255);
  EXPECT_EQ(out[0].peBlue, 255);
  PALETTEENTRY system[256];
  EXPECT_EQ(kvp::GetSystemPaletteEntries(canvas.Dc(), 0, 256, system), 256u);
  // The system palette has colours at both ends, as entries 1 and 255 show, while entry 100 in
  // between has no red.
  EXPECT_EQ(system[1].peRed, 0x80);
  EXPECT_EQ(system[255].peGreen, 255);
  EXPECT_EQ(system[100].peRed, 0);
  EXPECT_TRUE(kvp::DeleteObject(palette));

  LOGPALETTE empty;
  EXPECT_EQ(kvp::CreatePalette(&empty), nullptr);
}

}  // namespace
