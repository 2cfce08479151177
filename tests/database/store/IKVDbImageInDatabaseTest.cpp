// The image entity stored in a database and recreated by its class name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "database/DbTestSupport.h"
#include "database/entities/IKVDbImage.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/KVDbEntityFactory.h"
#include "image/manager/IKVImageManager.h"

namespace {

using dbtest::Owned;

void LoadTwoPixels(IKVDbImage& image) {
  // Rows of a DIB are padded to a multiple of four bytes, so the two 8-bit pixels 0 and 255 are
  // followed by two padding bytes.
  const char rows[4] = {0, static_cast<char>(255), 0, 0};
  image.GetImageManager()->ConstructDib(2, 1, 8, rows, 4);
}

TEST(IKVDbImageInDatabase, ComesBackByItsClassNameWithPictureSettingsAndLayer) {
  // Neither the lower-case spelling nor the null database may stop the factory from making an
  // image.
  Owned<IKVDbEntity> made(KV::CreateDbEntityByClassName(nullptr, "ikvdbimage"));
  ASSERT_NE(dynamic_cast<IKVDbImage*>(made.get()), nullptr);
  IKVDatabase db;
  auto* layer = new IKVLayer();
  layer->PutLayerCode(4);
  db.GetLayerTable()->Add(layer);
  auto* image = new IKVDbImage();
  LoadTwoPixels(*image);
  image->GetImageManager()->PutContrast(10);
  image->GetImageManager()->PutDPI(600);
  image->Rotate(KVGePoint(0, 0), M_PI / 2);
  image->PutLayer(layer);
  // The id is stored with the entity, so the same number finds the image again in the second
  // database.
  const long id = db.GetShapeTable()->Add(image, true);
  const std::vector<uint8_t> bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(db.Write(s)); });
  IKVDatabase back;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  auto* again = dynamic_cast<IKVDbImage*>(back.GetShapeTable()->FindObject(id));
  ASSERT_NE(again, nullptr);
  IKVImageManager* m = again->GetImageManager();
  EXPECT_EQ(std::memcmp(m->GetDIBBitsAddress(), image->GetImageManager()->GetDIBBitsAddress(), 4), 0);
  // Rotate took radians while the angle is read in degrees, so M_PI / 2 is expected as 90.
  EXPECT_DOUBLE_EQ(m->GetRotateAngle(), 90.0);
  EXPECT_EQ(m->GetContrast(), 10);
  EXPECT_EQ(m->GetDPI(), 600);
  // The second database holds its own layer object, so the layer is recognised by its code and not
  // by its address.
  ASSERT_NE(again->GetLayer(), nullptr);
  EXPECT_EQ(again->GetLayer()->GetLayerCode(), 4);
}

}  // namespace
