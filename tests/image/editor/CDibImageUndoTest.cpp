// Snapshot undo and redo of the bitmap image.
#include <gtest/gtest.h>

#include "image/editor/CDibImage.h"
#include "image/editor/EditorTestSupport.h"

namespace {

using edittest::At;
using KV::CDibImage;

CDibImage Picture() {
  CDibImage image;
  image.Create(SIZE{3, 3}, 24);
  return image;
}

TEST(CDibImageUndo, ANewImageHasNothingToUndo) {
  CDibImage image;
  // The limit starts at four without being set, and the eviction test further down relies on that.
  EXPECT_EQ(image.UndoSize(), 4);
  EXPECT_EQ(image.UndoAvailable(), 0);
  EXPECT_EQ(image.RedoAvailable(), 0);
  EXPECT_EQ(image.UndoDescription(), "");
  EXPECT_EQ(image.RedoDescription(), "");
  EXPECT_EQ(image.Undo(), 0);
  EXPECT_EQ(image.Redo(), 0);
  // An empty image can be saved and restored.
  EXPECT_EQ(image.SaveState("empty"), 1);
  image.Create(SIZE{2, 2}, 24);
  // The save came before Create, so this undo must take the bitmap away again and leave a null
  // handle.
  EXPECT_EQ(image.Undo(), 1);
  EXPECT_EQ(image.GetHDIB(), nullptr);
}

TEST(CDibImageUndo, UndoAndRedoRestoreExactPixelsAndCarryTheDescription) {
  CDibImage image = Picture();
  image.SetPixel(1, 1, 0x123456, nullptr);
  // The snapshot holds the state before the edit, and its text names the edit that follows.
  ASSERT_EQ(image.SaveState("paint"), 1);
  image.SetPixel(1, 1, 0xABCDEF, nullptr);
  ASSERT_EQ(image.Undo(), 1);
  EXPECT_EQ(At(image, 1, 1), 0x123456u);
  EXPECT_EQ(image.RedoAvailable(), 1);
  EXPECT_EQ(image.RedoDescription(), "paint");
  ASSERT_EQ(image.SaveState("more"), 1);  // the redo list is kept
  EXPECT_EQ(image.RedoAvailable(), 1);
  // Redo now holds the 0xABCDEF state ("paint") with the 0x123456 state ("more") on top. The first
  // Redo therefore brings back 0x123456 and the second 0xABCDEF.
  image.Undo();
  ASSERT_EQ(image.Redo(), 1);
  ASSERT_EQ(image.Redo(), 1);
  EXPECT_EQ(At(image, 1, 1), 0xABCDEFu);
  EXPECT_EQ(image.UndoDescription(), "paint");
}

TEST(CDibImageUndo, TheLimitKeepsTheOldestAndZeroRefuses) {
  CDibImage image = Picture();
  // The snapshots hold the pixel values 1 to 5. With room for four, the save of 5 pushes out 1, so
  // the last undo stops at 2.
  for (int i = 1; i <= 5; ++i) {
    image.SetPixel(0, 0, static_cast<DWORD>(i), nullptr);
    image.SaveState("s" + std::to_string(i));
  }
  EXPECT_EQ(image.UndoDescription(), "s5");
  int count = 0;
  while (image.Undo()) ++count;
  EXPECT_EQ(count, 4);  // the first snapshot was dropped
  EXPECT_EQ(At(image, 0, 0), 2u);

  CDibImage trimmed = Picture();
  for (int i = 1; i <= 4; ++i) {
    trimmed.SetPixel(0, 0, static_cast<DWORD>(i), nullptr);
    trimmed.SaveState("abcd"[i - 1] + std::string());
  }
  // Lowering the limit drops from the newest end, unlike a save: of a, b, c and d, the first two
  // stay, and undoing b gives pixel value 2.
  trimmed.SetUndoSize(2);
  EXPECT_EQ(trimmed.UndoDescription(), "b");
  trimmed.Undo();
  EXPECT_EQ(At(trimmed, 0, 0), 2u);
  // The undo above left a redo entry, so this shows that a limit of zero empties both lists.
  trimmed.SetUndoSize(0);
  EXPECT_EQ(trimmed.UndoAvailable(), 0);
  EXPECT_EQ(trimmed.RedoAvailable(), 0);
  EXPECT_EQ(trimmed.SaveState("x"), 0);
  trimmed.SetUndoSize(-3);
  EXPECT_EQ(trimmed.UndoSize(), 0);
}

TEST(CDibImageUndo, ASnapshotKeepsTheWorkingAreaOfItsMoment) {
  CDibImage image = Picture();
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{1, 1, 2, 2}));
  image.SaveState("small");
  image.SetWorkingArea(new KV::CRectWorkingArea(image.Rect()));
  image.Undo();
  EXPECT_EQ(image.GetWorkingArea()->BoundingRectangle().left, 1);
  // A snapshot taken without an area must bring back null, not keep the newer area.
  image.SetWorkingArea(nullptr);
  image.SaveState("none");
  image.SetWorkingArea(new KV::CRectWorkingArea(image.Rect()));
  image.Undo();
  EXPECT_EQ(image.GetWorkingArea(), nullptr);
}

TEST(CDibImageUndo, AnEditThatFailsPartWayRestoresTheSnapshot) {
  CDibImage image = Picture();
  image.SetPixel(0, 0, 0x101010, nullptr);
  image.SaveState("before");
  // The area reaches past the picture: the walk fails at its first outside pixel.
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{0, 0, 4, 1}));
  // The picture is 3 wide, so x = 3 is the first pixel outside, reached after the edit has begun.
  // The failure is rolled back as an undo, which is why "before" moves to the redo list.
  EXPECT_EQ(image.Negate(), 0);
  EXPECT_EQ(At(image, 0, 0), 0x101010u);
  EXPECT_EQ(image.RedoDescription(), "before");
  // A rejected parameter touches neither the image nor the lists.
  EXPECT_EQ(image.AdjustBrightness(-1), 0);
  EXPECT_EQ(image.RedoAvailable(), 1);
}

}  // namespace
