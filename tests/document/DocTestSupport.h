#pragma once
// Helpers of the document tests: layers and point entities in a database,
// records and files as bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/entities/IKVDbPoint.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "document/doc/CKVDocument.h"
#include "document/doc/IKVDocument.h"

namespace doctest {

// The document's selection and the transform of its view's display, as the
// document itself reaches them.
inline IKVSelection* SelectionOf(IKVDocument* document) {
  return document->GetImpl()->GetSelection();
}
inline IKVDisplayTransform* TransformOf(IKVDocument* document) {
  return document->GetImpl()->GetViewLink()->GetDisplay()->GetDisplayTransform();
}

inline IKVLayer* AddLayer(IKVDatabase* database, long code,
                          IKVLayer::KVLayerType type = IKVLayer::KVLAYERNORMAL) {
  auto* layer = new IKVLayer;
  layer->PutLayerCode(code);
  layer->PutLayerType(type);
  database->GetLayerTable()->Add(layer);
  return layer;
}

// A point entity on layer (or on none), appended to the drawing; its id.
inline long AddPoint(IKVDatabase* database, double x, double y, IKVLayer* layer) {
  auto* point = new IKVDbPoint;
  KVGePoint at(x, y);
  point->SetGePoint(at);
  point->PutLayer(layer);
  return database->GetShapeTable()->Add(point, true);
}

inline KVGePoint PointOf(IKVDatabase* database, long id) {
  auto* point = dynamic_cast<IKVDbPoint*>(database->GetShapeTable()->FindObject(id));
  return point != nullptr ? point->GetGePoint() : KVGePoint(-999, -999);
}

inline std::vector<uint8_t> RecordOf(IKVDatabase* database) {
  return kvtest::WriteBytes([database](IKVStream* s) { EXPECT_TRUE(database->Write(s)); });
}

inline std::vector<long> DrawingIds(IKVDatabase* database) {
  std::vector<long> ids;
  IKVSystemTable* drawing = database->GetSystemTable();
  for (long i = 0; i < drawing->GetCount(); ++i) ids.push_back(drawing->GetID(i));
  return ids;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace doctest
