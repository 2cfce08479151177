/*
 * Checks the picture entity by drawing it into a real memory bitmap and reading pixels back, and
 * by taking its stored record apart. The entity supplies the box on the map, while its image
 * manager holds the picture and the settings, so entity calls such as Rotate and Mirror are
 * verified through the manager. Most tests begin with the same two-pixel picture, whose black and
 * white halves show where it landed. The record tests also cover a cut record and a picture that
 * cannot be encoded.
 */
#include "database/entities/IKVDbImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/KVImageOracle.h"
#include "database/DbTestSupport.h"
#include "image/manager/CKVImageManager.h"
#include "image/manager/IKVImageManager.h"
#include "platform/gdi/KVGdi.h"
#include "platform/mem/KVGlobalMemory.h"

namespace {

using dbtest::Limits;
using dbtest::Owned;
using dbtest::ReadInto;
using dbtest::RecordOf;

// A display over a 100 x 100 memory device context, one pixel per unit.
class PixelDisplay : public dbtest::LogDisplay {
 public:
  // The bitmap is made compatible with the screen, not with the new memory context, since such a
  // context starts with a monochrome bitmap and would yield another one. The grey fill (128 per
  // channel) marks pixels that no drawing has touched.
  PixelDisplay() {
    screen_ = kvp::GetDC(nullptr);
    dc_ = kvp::CreateCompatibleDC(screen_);
    bitmap_ = kvp::CreateCompatibleBitmap(screen_, 100, 100);
    kvp::SelectObject(dc_, bitmap_);
    RECT all{0, 0, 100, 100};
    kvp::FillRect(dc_, &all, static_cast<HBRUSH>(kvp::GetStockObject(GRAY_BRUSH)));
  }
  // The memory context goes first, because a bitmap should not be deleted while it is still
  // selected into one.
  ~PixelDisplay() override {
    kvp::DeleteDC(dc_);
    kvp::DeleteObject(bitmap_);
    kvp::ReleaseDC(nullptr, screen_);
  }
  long GethDC() override { return static_cast<long>(reinterpret_cast<intptr_t>(dc_)); }
  COLORREF Pixel(int x, int y) { return kvp::GetPixel(dc_, x, y); }

 private:
  HDC screen_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

// Two pixels, black then white, as an 8-bit picture.
void LoadTwoPixels(IKVDbImage& image) {
  // A bitmap row is padded to a multiple of four bytes, so two 8-bit pixels take two data bytes
  // and two filler bytes.
  const char rows[4] = {0, static_cast<char>(255), 0, 0};
  image.GetImageManager()->ConstructDib(2, 1, 8, rows, 4);
}

// Reaches the object behind the manager interface, so that a test can get at the raw source block.
// The cast relies on the inner object being of this class.
CKVImageManager& Inner(IKVDbImage& image) {
  return *static_cast<CKVImageManager*>(image.GetImageManager()->GetInnerObject());
}

TEST(IKVDbImage, AFreshEntityHasNoPictureAndDrawsNothing) {
  IKVDbImage image;
  EXPECT_EQ(image.GetType(), IKVDbEntity::KVDBIMAGE);
  EXPECT_STREQ(image.GetClassNameA(), "IKVDbImage");
  Owned<IKVBound> box(image.GetBound());
  EXPECT_EQ(Limits(box.get()), (std::vector<double>{0, 10, 0, 8}));
  const std::vector<uint8_t> record = RecordOf(&image);
  // ..., has attribute 0, has arrangement 0, has image 0, end byte 1.
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(record.end() - 4, record.end())), "00 00 00 01");
  PixelDisplay display;
  image.Draw(&display, nullptr, 0, 0, 0);
  // Screen row 95 is map y = 5, because y runs upward on the 100-unit display. The point is inside
  // the default 10 by 8 box, so grey here means that nothing was painted, not that the test looked
  // outside.
  EXPECT_EQ(display.Pixel(5, 95), KV_RGB(128, 128, 128));
  EXPECT_EQ(image.GetPropertyEdit(), nullptr);
}

TEST(IKVDbImage, TheRecordCarriesThePictureAndEverySetting) {
  IKVDbImage image;
  LoadTwoPixels(image);
  IKVImageManager* m = image.GetImageManager();
  m->PutContrast(10);
  m->PutBright(-3);
  m->PutImageType(2);
  m->PutDitherMode(5);
  m->PutDPI(300);
  m->PutIsReverseColor(true);
  // The angle is given in radians and kept in degrees, so this is read back as 90. The mirror line
  // below is horizontal and sets only the horizontal flag.
  image.Rotate(KVGePoint(0, 0), M_PI / 2);
  image.Mirror(KVGePoint(0, 0), KVGePoint(1, 0));
  const std::vector<uint8_t> record = RecordOf(&image);

  IKVDbImage back;
  ASSERT_TRUE(ReadInto(&back, record));
  IKVImageManager* b = back.GetImageManager();
  long w = 0, h = 0;
  b->GetImageSize(w, h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(std::memcmp(b->GetDIBBitsAddress(), m->GetDIBBitsAddress(), 4), 0);
  EXPECT_DOUBLE_EQ(b->GetRotateAngle(), 90.0);
  EXPECT_EQ(b->GetContrast(), 10);
  EXPECT_EQ(b->GetBright(), -3);
  EXPECT_EQ(b->GetImageType(), 2);
  EXPECT_EQ(b->GetDitherMode(), 5);
  EXPECT_EQ(b->GetDPI(), 300);  // restored, not reset to 0
  EXPECT_TRUE(b->GetIsReverseColor());
  EXPECT_TRUE(b->GetIsMirrorHor());
  EXPECT_FALSE(b->GetIsMirrorVer());
  EXPECT_EQ(RecordOf(&back), record);

  // The image block is the BMP file the manager saves of its source.
  kvtest::TempDir dir;
  ASSERT_TRUE(m->SaveFile(dir.File("s.bmp").c_str(), false, 0, 0));
  const std::vector<uint8_t> bmp = kvtest::FileBytes(dir.File("s.bmp"));
  // The block is found by searching for the saved file's bytes, so the test does not depend on the
  // size of what precedes it. The four bytes before the match hold its length, and 8 + 3 + 8 + 4 +
  // 1 = 24 bytes must follow.
  auto at = std::search(record.begin(), record.end(), bmp.begin(), bmp.end());
  ASSERT_NE(at, record.end());
  int32_t length = 0;
  std::memcpy(&length, &*(at - 4), 4);
  EXPECT_EQ(length, static_cast<int32_t>(bmp.size()));
  // After it: angle, three flags, contrast, brightness, type, dither, DPI, end.
  EXPECT_EQ(record.end() - (at + static_cast<long>(bmp.size())), 8 + 3 + 4 * 2 + 4 + 1);

  EXPECT_EQ(kvtest::CountTruncationsThatRead(record, [](IKVStream* s) {
              IKVDbImage fresh;
              return fresh.Read(s);
            }),
            0u);
}

TEST(IKVDbImage, TheRecordFailsWholeWhenThePictureCannotBeEncoded) {
  IKVDbImage image;
  LoadTwoPixels(image);
  {
    // A source whose header claims more rows than the block holds.
    kvp::KVGlobalLock lock(Inner(image).GetSource());
    int32_t height = 5000;
    std::memcpy(lock.get() + 8, &height, 4);
  }
  size_t written = 0;
  kvtest::WriteBytes([&](IKVStream* s) {
    EXPECT_FALSE(image.Write(s));
    // A position of 0 shows that the picture is encoded before the first byte goes out, so a
    // failure leaves no partial record in the stream.
    written = static_cast<size_t>(std::ftell(s->GetHandle()));
  });
  EXPECT_EQ(written, 0u);  // not even the head
}

TEST(IKVDbImage, ThePictureFillsTheOutlinesBoxOnTheDisplay) {
  IKVDbImage image;
  LoadTwoPixels(image);
  IKVBound box(10, 30, 60, 70);  // 20 x 10 units
  image.SetBound(box);
  Owned<IKVBound> bound(image.GetBound());
  EXPECT_EQ(Limits(bound.get()), (std::vector<double>{10, 30, 60, 70}));
  PixelDisplay display;
  image.Draw(&display, nullptr, 0, 0, 0);
  // Map y 60..70 is screen rows 30..40; the left half black, the right white.
  EXPECT_EQ(display.Pixel(12, 35), KV_RGB(0, 0, 0));
  EXPECT_EQ(display.Pixel(28, 35), KV_RGB(255, 255, 255));
  EXPECT_EQ(display.Pixel(35, 35), KV_RGB(128, 128, 128));
  // Drawn shifted by (dx, dy).
  image.Draw(&display, nullptr, 50, -50, 0);
  // The shift moves the box to x 60..80 and y 10..20, which is screen rows 80..90, so this pixel
  // falls in the white right half.
  EXPECT_EQ(display.Pixel(78, 85), KV_RGB(255, 255, 255));
  // The inside of the box counts as a hit even with tolerance 0. The point at 9.5 is 0.5 left of
  // the edge, so 0.6 reaches it and 0.4 does not.
  EXPECT_TRUE(image.IsOn(KVGePoint(20, 65), 0));
  EXPECT_TRUE(image.IsOn(KVGePoint(9.5, 65), 0.6));
  EXPECT_FALSE(image.IsOn(KVGePoint(9.5, 65), 0.4));
}

TEST(IKVDbImage, MirrorTogglesTheFlagOfTheLinesDirectionAndRotateAddsDegrees) {
  IKVDbImage image;
  IKVImageManager* m = image.GetImageManager();
  image.Mirror(KVGePoint(0, 0), KVGePoint(5, 1));  // closer to horizontal
  EXPECT_TRUE(m->GetIsMirrorHor());
  EXPECT_FALSE(m->GetIsMirrorVer());
  image.Mirror(KVGePoint(0, 0), KVGePoint(1, 5));
  EXPECT_TRUE(m->GetIsMirrorVer());
  // Mirroring a second time along the same direction clears the flag again, so an even number of
  // mirrors leaves no trace.
  image.Mirror(KVGePoint(0, 0), KVGePoint(5, 1));
  image.Mirror(KVGePoint(0, 0), KVGePoint(1, 5));
  EXPECT_FALSE(m->GetIsMirrorHor());
  EXPECT_FALSE(m->GetIsMirrorVer());
  image.Rotate(KVGePoint(0, 0), M_PI / 2);
  image.Rotate(KVGePoint(0, 0), M_PI / 4);
  EXPECT_NEAR(m->GetRotateAngle(), 135.0, 1e-12);
}

TEST(IKVDbImage, ClonesCarryThePictureAndTheSettings) {
  IKVDbImage image;
  LoadTwoPixels(image);
  image.GetImageManager()->PutDPI(150);
  image.GetImageManager()->PutIsMirrorVer(true);
  image.SetOrderID(7);
  Owned<IKVDbEntity> copy(image.Clone());
  auto* clone = dynamic_cast<IKVDbImage*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetImageManager()->GetImageBit(), 8);
  EXPECT_EQ(clone->GetImageManager()->GetDPI(), 150);
  EXPECT_TRUE(clone->GetImageManager()->GetIsMirrorVer());
  EXPECT_EQ(clone->GetOrderID(), 7);
  EXPECT_EQ(RecordOf(clone), RecordOf(&image));
  IKVDbImage empty;
  // Copying from an entity without a picture drops the one held: the bit depth falls from 8 to 0.
  clone->Clonefrom(&empty);
  EXPECT_EQ(clone->GetImageManager()->GetImageBit(), 0);
}

}  // namespace
