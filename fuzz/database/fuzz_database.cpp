// Database and entity records: the first byte picks the record (database,
// point, curve, multi-curve, group, layer table, layer, arrangement, 3D point,
// 3D polyline, 3D Bezier chain, facet surface, tool path, G-code entity,
// G-code element set), the rest is the record. A record that reads must write, its written form must read
// back to the same bytes, and the read objects must answer their queries.
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbMultiCurve.h"
#include "database/entities/IKVDbPoint.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPoint.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DSurface.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/IKVGeGCodeSet.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"

namespace {

using KV::db::Owned;

// Bounds, hit tests, transforms and clones of an entity read from the input.
void Query(IKVDbEntity* e) {
  Owned<IKVBound>(e->GetBound());
  Owned<IKVBound> box(e->GetExtendBound());
  Owned<IKV3DBound>(e->Get3DBound());
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  IKVBound probe(-1, 1, -1, 1);
  e->IsOn(KVGePoint(0, 0), 0.5);
  e->IsIntersectBound(&probe);
  e->IsOn3D(identity, -1, 1, KVGePoint(0, 0), 0.5);
  e->IsIntersectBound3D(identity, -1, 1, &probe);
  Owned<IKVDbEntity>(e->Clone());
}

void Query(IKVDatabase& db) {
  Owned<IKVBound>(db.GetArrayBound());
  Owned<IKV3DBound>(db.Get3DBound());
  IKVSystemTable* system = db.GetSystemTable();
  for (long i = 0; i < system->GetCount(); ++i) Query(system->GetEntity(i));
}

template <class Read, class Write>
void RoundTrip(const uint8_t* data, size_t size, Read read, Write write) {
  kvfuzz::InputStream in(data, size);
  if (!in.Ok()) return;
  if (!read(in.Stream())) return;
  kvfuzz::OutputStream out;
  kvfuzz::Check(out.Ok() && write(out.Stream()), "a record that reads writes");
  const std::vector<uint8_t> first = out.Bytes();
  kvfuzz::InputStream back(first.data(), first.size());
  kvfuzz::Check(read(back.Stream()), "a written record reads back");
  kvfuzz::OutputStream again;
  kvfuzz::Check(write(again.Stream()) && again.Bytes() == first,
                "a record read back writes the same bytes");
}

void RunDatabase(const uint8_t* data, size_t size) {
  IKVDatabase db;
  RoundTrip(
      data, size, [&](IKVStream* s) { return db.Read(s); },
      [&](IKVStream* s) { return db.Write(s); });
  Query(db);
  db.GetSystemTable()->UnGroupAll();
  db.GetLayerTable()->Clear();
}

template <class Entity>
void RunEntity(const uint8_t* data, size_t size) {
  IKVDatabase db;  // a group reads its members into it
  Owned<Entity> e(new Entity());
  if constexpr (std::is_same_v<Entity, IKVDbGroup>) e->SetRefDatabase(&db);
  RoundTrip(
      data, size, [&](IKVStream* s) { return e->Read(s); },
      [&](IKVStream* s) { return e->Write(s); });
  Query(e.get());
}

// G-code records append to what the object holds, so each read goes to a
// fresh object. The record does not say which form a function record has, and
// a written record may be read in the other form where both read; it must read.
template <class Record>
void RunFresh(const uint8_t* data, size_t size, void (*query)(Record*)) {
  kvfuzz::InputStream in(data, size);
  if (!in.Ok()) return;
  Owned<Record> first(new Record());
  if (!first->Read(in.Stream())) return;
  kvfuzz::OutputStream out;
  kvfuzz::Check(out.Ok() && first->Write(out.Stream()), "a record that reads writes");
  const std::vector<uint8_t> bytes = out.Bytes();
  kvfuzz::InputStream back(bytes.data(), bytes.size());
  Owned<Record> second(new Record());
  kvfuzz::Check(second->Read(back.Stream()), "a written record reads back");
  query(second.get());
}

template <class Record>
void RunRecord(const uint8_t* data, size_t size) {
  Record r;
  RoundTrip(
      data, size, [&](IKVStream* s) { return r.Read(s); }, [&](IKVStream* s) { return r.Write(s); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 15) {
    case 0: RunDatabase(rest, n); break;
    case 1: RunEntity<IKVDbPoint>(rest, n); break;
    case 2: RunEntity<IKVDbCurve>(rest, n); break;
    case 3: RunEntity<IKVDbMultiCurve>(rest, n); break;
    case 4: RunEntity<IKVDbGroup>(rest, n); break;
    case 5: RunRecord<IKVLayerTable>(rest, n); break;
    case 6: RunRecord<IKVLayer>(rest, n); break;
    case 8: RunEntity<IKVDb3DPoint>(rest, n); break;
    case 9: RunEntity<IKVDb3DPolyline>(rest, n); break;
    case 10: RunEntity<IKVDb3DBezier>(rest, n); break;
    case 11: RunEntity<IKVDb3DSurface>(rest, n); break;
    case 12: RunEntity<IKVDb3DToolPath>(rest, n); break;
    case 13: RunFresh<IKVDbGCode>(rest, n, [](IKVDbGCode* g) { Query(g); }); break;
    case 14: RunFresh<IKVGeGCodeSet>(rest, n, [](IKVGeGCodeSet*) {}); break;
    default: {
      IKVArrange a;
      RoundTrip(
          rest, n, [&](IKVStream* s) { return a.Read(s); }, [&](IKVStream* s) { return a.Write(s); });
      double dx = 0, dy = 0;
      if (a.StartRegion(dx, dy))
        while (a.NextRegion(dx, dy)) {
        }
      break;
    }
  }
  return 0;
}
