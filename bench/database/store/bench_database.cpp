// The database at document sizes: deleting many entities, ungrouping many
// groups, writing and reading the database record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "database/entities/IKVDbCurve.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// A zigzag of eight points one unit apart in x, with y switching between 0 and 1: x = 3 runs from
// (3, 0) over (4, 1) to (10, 1).
IKVDbCurve* Curve(double x) {
  auto* line = new IKVGePolyline();
  for (int i = 0; i < 8; ++i) line->Add(KVGePoint(x + i, i % 2));
  auto* c = new IKVDbCurve();
  c->SetGeCurve(line);
  return c;
}

void Fill(IKVDatabase& db, long n) {
  for (long i = 0; i < n; ++i) db.GetShapeTable()->Add(Curve(static_cast<double>(i)), true);
}

// Deletes every tenth top-level entity.
void BM_DatabaseDeleteTenth(benchmark::State& state) {
  const long n = state.range(0);
  // Declared outside the loop so that a used database is destroyed by the next assignment, while
  // the timer is paused, and not at the end of the timed part.
  std::unique_ptr<IKVDatabase> db;
  for (auto _ : state) {
    state.PauseTiming();
    db = std::make_unique<IKVDatabase>();  // the last one is destroyed here, unmeasured
    Fill(*db, n);
    state.ResumeTiming();
    // Counts on a fresh database numbering its entities from 1 without gaps. For n = 10,000 the
    // ids are 1, 11, ... 9991, which makes the 1000 deletions reported as n / 10.
    for (long id = 1; id <= n; id += 10) db->GetShapeTable()->Delete(id);
    benchmark::DoNotOptimize(db->GetSystemTable()->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * (n / 10));
}
BENCHMARK(BM_DatabaseDeleteTenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// n groups of ten curves each.
void BM_DatabaseUnGroupAll(benchmark::State& state) {
  const long n = state.range(0);
  std::unique_ptr<IKVDatabase> db;
  for (auto _ : state) {
    state.PauseTiming();
    db = std::make_unique<IKVDatabase>();
    for (long g = 0; g < n; ++g) {
      auto* group = new IKVDbGroup();
      group->SetRefDatabase(db.get());
      // Each curve enters the shape table first, and what Add returns is passed on to the group.
      // Members are added with false, the group itself with true like the top-level curves of
      // Fill.
      for (int m = 0; m < 10; ++m) group->Add(db->GetShapeTable()->Add(Curve(m), false));
      db->GetShapeTable()->Add(group, true);
    }
    state.ResumeTiming();
    db->GetSystemTable()->UnGroupAll();
    benchmark::DoNotOptimize(db->GetSystemTable()->GetCount());
  }
  // Items are the member curves, not the groups: 1000 groups count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * n * 10);
}
BENCHMARK(BM_DatabaseUnGroupAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The position equals the record's size because the file starts empty and is written front to
// back. It is left at the end, so a reader has to rewind first.
long RecordBytes(FILE* file) {
  std::fflush(file);
  return std::ftell(file);
}

// Creating, flushing and closing the temporary file all fall into the measured time.
void BM_DatabaseWrite(benchmark::State& state) {
  IKVDatabase db;
  Fill(db, state.range(0));
  long bytes = 0;
  for (auto _ : state) {
    IKVStream stream;
    FILE* file = std::tmpfile();
    stream.GetImpl()->AttachHandle(file);
    benchmark::DoNotOptimize(db.Write(&stream));
    bytes = RecordBytes(file);
    std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DatabaseWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DatabaseRead(benchmark::State& state) {
  IKVDatabase db;
  Fill(db, state.range(0));
  FILE* file = std::tmpfile();
  {
    // The writing stream ends with this block, before the file is measured and read back.
    IKVStream stream;
    stream.GetImpl()->AttachHandle(file);
    db.Write(&stream);
  }
  const long bytes = RecordBytes(file);
  std::unique_ptr<IKVDatabase> back;
  for (auto _ : state) {
    state.PauseTiming();
    // Every read goes into an empty database; building it and destroying the previous one are not
    // timed.
    back = std::make_unique<IKVDatabase>();
    std::rewind(file);
    state.ResumeTiming();
    IKVStream stream;
    stream.GetImpl()->AttachHandle(file);
    benchmark::DoNotOptimize(back->Read(&stream));
  }
  std::fclose(file);
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DatabaseRead)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
