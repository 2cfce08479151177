/*
 * Times full refreshes of a view whose document holds many small squares. The layer, the curves,
 * the show machine and the window are set up once, and only Refresh runs in the timed loop.
 */
#include <benchmark/benchmark.h>

#include "database/entities/IKVDbCurve.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/view/IKVShow2DMachine.h"
#include "display/view/IKVView.h"
#include "display/view/KVHostWindow.h"
#include "document/doc/IKVDocument.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// A full frame of n curves (small closed squares on a 1000 x 600 table),
// drawn into a 1000 x 600 window.
void BM_ViewRefresh(benchmark::State& state) {
  const long n = state.range(0);
  IKVDocument document;
  IKVDatabase* database = document.GetDatabase();
  auto* layer = new IKVLayer;
  layer->PutLayerCode(1);
  database->GetLayerTable()->Add(layer);
  for (long i = 0; i < n; ++i) {
    // Squares stand 2.5 apart in 400 columns and 240 rows, which fills the table with 96,000
    // places. Index 401 lands at (2.5, 2.5); from index 96,000 on the rows start again at 0, so
    // the last 4000 of 100,000 squares lie on top of earlier ones.
    const double x = static_cast<double>(i % 400) * 2.5;
    const double y = static_cast<double>(i / 400 % 240) * 2.5;
    auto* square = new IKVGePolyline;
    // The fifth point repeats the first to close the square.
    for (const KVGePoint& p : {KVGePoint(x, y), KVGePoint(x + 2, y), KVGePoint(x + 2, y + 2),
                               KVGePoint(x, y + 2), KVGePoint(x, y)}) {
      square->Add(p);
    }
    auto* curve = new IKVDbCurve;
    curve->SetGeCurve(square);
    curve->PutLayer(layer);
    database->GetShapeTable()->Add(curve, true);
  }
  IKVView* view = document.GetView();
  view->SetShowMachine(new IKVShow2DMachine);
  const long window = KV::CreateHostWindow(1000, 600);
  IKVDisplay* display = view->GetDisplay();
  display->PutHWnd(window);
  // Frame and visible bounds both match the window, so one unit is one pixel and every square is
  // in view; the farthest corner is (999.5, 599.5).
  display->GetDisplayTransform()->SetFrame(0, 1000, 0, 600);
  display->GetDisplayTransform()->SetVisibleBounds(0, 1000, 0, 600);
  for (auto _ : state) view->Refresh();
  state.SetItemsProcessed(state.iterations() * n);
  // The document outlives the window here, so its display lets go of the handle before the window
  // is destroyed.
  display->PutHWnd(0);
  KV::DestroyHostWindow(window);
}
BENCHMARK(BM_ViewRefresh)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
