/*
 * Checks that barcodes survive a save and reopen of a whole document and that the entity factory
 * finds their classes by name. The first test puts one transformed barcode of each kind on a
 * layer, saves, reopens and saves again, then compares both the file bytes and the generated
 * curves. Curves are compared as text outlines, which keeps the comparison independent of
 * pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/base/KVDbBase.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "database/store/KVDbEntityFactory.h"
#include "document/DocTestSupport.h"
#include "document/doc/IKVDocument.h"
#include "textbarcode/entities/BarcodeEntitySupport.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

using bctest::Curves;

// Each cast picks the curve getter of one barcode class; an entity of another class leaves the
// list empty and yields an empty string. The Curves holder releases the curves on return.
std::string OutlineOf(IKVDbEntity* entity) {
  Curves curves;
  if (auto* bars = dynamic_cast<IKVDb1DBarcode*>(entity)) bars->GetBarCodeGeCurve(curves.list);
  if (auto* square = dynamic_cast<IKVDb2DBarcode*>(entity)) {
    square->Get2DBarCodeGeCurve(curves.list);
  }
  return bctest::Outline(curves.list);
}

}  // namespace

TEST(BarcodeDocument, BothBarcodesReopenByClassNameWithTheSameBytesAndCurves) {
  kvtest::TempDir dir;
  IKVDocument document;
  IKVDatabase* database = document.GetDatabase();
  IKVLayer* layer = doctest::AddLayer(database, 4);
  document.PutCurrentLayer(layer);

  auto* bars = new IKVDb1DBarcode();
  bars->SetBarCodeInfo(IKVDb1DBarcode::CODE93, 0.4, 15, 6);
  bars->SetBarCodeOutPut(true, true, false);
  bars->SetBarCodeFontInfo(3, u"DejaVu Sans");
  IKVTextContext serial;
  serial.SetSerialNum(u"LOT-", u"0042", u"", 2);
  bars->SetEncodeContext(&serial);
  bars->CoverBarCodeToGeCurve(10, 20);
  // Rotating here and moving the square below happen after the curves are generated, so the
  // outlines agree later only if the file also carries these transforms.
  bars->Rotate(KVGePoint(10, 20), 0.25);
  bars->PutLayer(layer);
  database->GetShapeTable()->Add(bars, true);

  auto* square = new IKVDb2DBarcode();
  square->Set2DBarCodeInfo(IKVDb2DBarcode::DATAMATRIX, 0.6, 20, 2, true);
  IKVTextContext text;
  text.SetCommonText(u"Data Matrix 2026");
  square->Set2DEncodeContext(&text);
  square->Cover2DBarCodeToGeCurve(-30, 5);
  square->Move(2, 2);
  square->PutLayer(layer);
  database->GetShapeTable()->Add(square, true);

  const std::string first = dir.File("barcodes.kvp");
  ASSERT_TRUE(document.SaveDocument(first.c_str()));
  IKVDocument reopened;
  ASSERT_TRUE(reopened.OpenDocument(first.c_str()));
  const std::string again = dir.File("again.kvp");
  ASSERT_TRUE(reopened.SaveDocument(again.c_str()));
  // Saving what was just loaded must reproduce the first file byte for byte, so a value lost or
  // altered while reading shows up here.
  EXPECT_EQ(kvtest::Hex(doctest::ReadFile(again)), kvtest::Hex(doctest::ReadFile(first)));

  IKVSystemTable* drawing = reopened.GetDatabase()->GetSystemTable();
  // The count is asserted because the entities are fetched by index next, in the order they were
  // added.
  ASSERT_EQ(drawing->GetCount(), 2);
  EXPECT_STREQ(drawing->GetEntity(0)->GetClassNameA(), "IKVDb1DBarcode");
  EXPECT_STREQ(drawing->GetEntity(1)->GetClassNameA(), "IKVDb2DBarcode");
  EXPECT_EQ(OutlineOf(drawing->GetEntity(0)), OutlineOf(bars));
  EXPECT_EQ(OutlineOf(drawing->GetEntity(1)), OutlineOf(square));
  // Two empty outlines would compare equal, so this rules out a match without curves.
  EXPECT_NE(OutlineOf(square), "");
  EXPECT_EQ(drawing->GetEntity(0)->GetLayer()->GetLayerCode(), 4);
}

TEST(BarcodeDocument, TheFactoryMakesBothBarcodeClassesIgnoringCase) {
  const struct {
    const char* name;
    const char* made;
  } rows[] = {{"IKVDb1DBarcode", "IKVDb1DBarcode"},
              {"ikvdb2dbarcode", "IKVDb2DBarcode"},
              {"IKVDb1D", "IKVDb1DBarcode"}};
  for (const auto& row : rows) {
    // Owned takes over the new entity, so nothing has to be released by hand in the loop.
    KV::db::Owned<IKVDbEntity> made(KV::CreateDbEntityByClassName(nullptr, row.name));
    ASSERT_NE(made, nullptr) << row.name;
    EXPECT_STREQ(made->GetClassNameA(), row.made) << row.name;
  }
}
