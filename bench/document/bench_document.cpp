/*
 * Times saving and opening a document of many entities through a temporary file, and filling a
 * selection with ids. Fill builds the same mix of points and polylines for both document
 * benchmarks, while TempFile supplies the path and clears it away afterwards. The selection
 * benchmark needs no document, only a run of ids.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbPoint.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/IKVSelection.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// A document file in the system's temporary folder, removed at the end.
class TempFile {
 public:
  // Only the path is formed here; no file is created. The process id keeps runs going on at the
  // same time from sharing a file.
  TempFile()
      : path_((std::filesystem::temp_directory_path() /
               ("kvbench-" + std::to_string(::getpid()) + ".kvp"))
                  .string()) {}
  // Removing a path that was never written is not an error for std::filesystem, so this also holds
  // when no save took place.
  ~TempFile() { std::filesystem::remove(path_); }
  const char* Path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// A document of n entities: points and short polylines in turn, on one layer.
void Fill(IKVDocument& document, long n) {
  IKVDatabase* database = document.GetDatabase();
  auto* layer = new IKVLayer;
  layer->PutLayerCode(1);
  database->GetLayerTable()->Add(layer);
  for (long i = 0; i < n; ++i) {
    // Entities stand in rows of 1000: i = 2501 gives x = 501 and y = 2, and being odd it becomes a
    // polyline.
    const double x = static_cast<double>(i % 1000);
    const double y = static_cast<double>(i / 1000);
    IKVDbEntity* entity = nullptr;
    if (i % 2 == 0) {
      auto* point = new IKVDbPoint;
      KVGePoint at(x, y);
      point->SetGePoint(at);
      entity = point;
    } else {
      auto* line = new IKVGePolyline;
      line->Add(KVGePoint(x, y));
      line->Add(KVGePoint(x + 0.5, y + 0.5));
      line->Add(KVGePoint(x + 0.5, y));
      auto* curve = new IKVDbCurve;
      curve->SetGeCurve(line);
      entity = curve;
    }
    entity->PutLayer(layer);
    database->GetShapeTable()->Add(entity, true);
  }
}

void BM_DocumentSave(benchmark::State& state) {
  // Declared before the document, so it is destroyed after it and the file is removed last.
  const TempFile file;
  IKVDocument document;
  Fill(document, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(document.SaveDocument(file.Path()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentSave)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DocumentOpen(benchmark::State& state) {
  const TempFile file;
  {
    // The document that wrote the file is gone before opening is timed.
    IKVDocument document;
    Fill(document, state.range(0));
    document.SaveDocument(file.Path());
  }
  IKVDocument document;
  // The same document is opened over and over, so replacing its earlier content is part of the
  // time from the second round on.
  for (auto _ : state) benchmark::DoNotOptimize(document.OpenDocument(file.Path()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentOpen)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectAll(benchmark::State& state) {
  const long n = state.range(0);
  for (auto _ : state) {
    IKVSelection selection;
    for (long id = 1; id <= n; ++id) selection.Add(id);
    // The second pass adds ids that are already selected, so the handling of duplicates is timed
    // as well. An item below therefore stands for two Add calls.
    for (long id = 1; id <= n; ++id) selection.Add(id);
    benchmark::DoNotOptimize(selection.IsSelected(n / 2));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SelectAll)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
