// A document holding an image entity saved and reopened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/KVTestSupport.h"
#include "database/entities/IKVDbImage.h"
#include "database/layers/IKVLayer.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/DocTestSupport.h"
#include "document/doc/IKVDocument.h"
#include "image/manager/IKVImageManager.h"

namespace {

// The first document is gone before the file is opened again, so what is checked below comes from
// the file. The entity is found by the id it had when saved, and its layer by code, since the
// reopened document has layer objects of its own.
TEST(IKVDbImageDocument, SavesAndReopensWithPixelsAngleContrastAndDpi) {
  kvtest::TempDir dir;
  const std::string path = dir.File("picture.kvp");
  std::vector<char> rows(8 * 3, 0);  // 5 x 3 at 8 bits: rows of 8 bytes
  // Gives 24 different byte values, padding included, so a moved or swapped row would fail the
  // memcmp.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<char>(17 * i);
  long id = 0;
  {
    IKVDocument document;
    IKVLayer* layer = doctest::AddLayer(document.GetDatabase(), 3);
    document.PutCurrentLayer(layer);
    auto* image = new IKVDbImage();
    image->GetImageManager()->ConstructDib(5, 3, 8, rows.data(), static_cast<long>(rows.size()));
    image->GetImageManager()->PutContrast(10);
    image->GetImageManager()->PutDPI(300);
    // The turn is given in radians, and GetRotateAngle gives it back in degrees: M_PI / 2 becomes
    // 90.
    image->Rotate(KVGePoint(0, 0), M_PI / 2);
    image->PutLayer(layer);
    id = document.GetDatabase()->GetShapeTable()->Add(image, true);
    ASSERT_TRUE(document.SaveDocument(path.c_str()));
  }
  IKVDocument reopened;
  ASSERT_TRUE(reopened.OpenDocument(path.c_str()));
  auto* image = dynamic_cast<IKVDbImage*>(reopened.GetDatabase()->GetShapeTable()->FindObject(id));
  ASSERT_NE(image, nullptr);
  IKVImageManager* m = image->GetImageManager();
  long w = 0, h = 0;
  m->GetImageSize(w, h);
  // The size counts the stored pixels, so a quarter turn does not swap 5 and 3.
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(std::memcmp(m->GetDIBBitsAddress(), rows.data(), rows.size()), 0);
  EXPECT_DOUBLE_EQ(m->GetRotateAngle(), 90.0);
  EXPECT_EQ(m->GetContrast(), 10);
  EXPECT_EQ(m->GetDPI(), 300);
  ASSERT_NE(image->GetLayer(), nullptr);
  EXPECT_EQ(image->GetLayer()->GetLayerCode(), 3);
}

}  // namespace
