#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "platform/text/KVNumbers.h"

namespace {

// A facet file of n facets in the temporary folder, removed at the end.
class FacetFile {
 public:
  explicit FacetFile(long n) {
    path_ = (std::filesystem::temp_directory_path() /
             ("kvbench-facets-" + kvp::FormatInt(n) + "-" + kvp::FormatInt(std::random_device{}()) + ".txt"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out << "solid bench\n";
    for (long i = 0; i < n; ++i) {
      const double x = static_cast<double>(i % 1000);
      const double y = static_cast<double>(i / 1000);
      out << "3\n"
          << kvp::Format("%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, 0.5, x + 1, y,
                         0.25, x, y + 1, 0.75)
          << "0.000000E+000 0.000000E+000 1.000000E+000\n";
    }
  }
  ~FacetFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

static void BM_FacetFileLoad(benchmark::State& state) {
  const FacetFile file(state.range(0));
  for (auto _ : state) {
    IKVGe3DSurface surface;
    if (!surface.LoadFile(file.Path(), 1, 2, 3) || surface.GetCount() != state.range(0)) {
      state.SkipWithError("facet file not read");
      break;
    }
    benchmark::DoNotOptimize(surface.GetAt(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FacetFileLoad)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_3DBezierDensify(benchmark::State& state) {
  IKVGe3DBezier chain;
  KVGe3DPoint start(0, 0, 0);
  chain.Add(start);
  for (long k = 0; k < state.range(0); ++k) {
    const double x = static_cast<double>(k) * 3.0;
    KVGe3DPoint c1(x + 1, 2, 0.5), c2(x + 2, -2, 1.0), end(x + 3, 0, 0);
    chain.Add(c1);
    chain.Add(c2);
    chain.Add(end);
  }
  for (auto _ : state) {
    IKVGe3DPolyline* line = chain.Densify(0.1, false);
    benchmark::DoNotOptimize(line->GetCount());
    line->Release();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_3DBezierDensify)->Arg(10000)->Unit(benchmark::kMillisecond);
