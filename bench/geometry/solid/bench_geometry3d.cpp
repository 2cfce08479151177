/*
 * Times the loading of text facet files and the densifying of a 3D Bezier chain. FacetFileOf
 * writes a file of each size on first use, and the surface, the facet reader and the plain
 * reference reader all load from it. Before the facet reader is timed, its result is compared with
 * the reference's, so that the two times stand for the same work.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "geometry/solid/CKVGe3DFacetReader.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "platform/text/KVNumbers.h"

namespace {

// A facet file of n facets in the temporary folder, removed at the end.
class FacetFile {
 public:
  explicit FacetFile(long n) {
    // The random number keeps two runs of the benchmark at the same time from writing to, or
    // removing, each other's file.
    path_ = (std::filesystem::temp_directory_path() /
             ("kvbench-facets-" + kvp::FormatInt(n) + "-" + kvp::FormatInt(std::random_device{}()) + ".txt"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out << "solid bench\n";
    for (long i = 0; i < n; ++i) {
      // Facets lie in rows of 1000: facet 2500 starts at (500, 2).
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
    // The overload with an error code doesn't throw on a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// One file per size for the whole run, so that repetitions and interleaved
// runs time the same bytes.
const FacetFile& FacetFileOf(long n) {
  // Static, so the files last until the program exits, when the destructors remove them.
  static std::map<long, std::unique_ptr<FacetFile>> files;
  std::unique_ptr<FacetFile>& file = files[n];
  if (!file) file = std::make_unique<FacetFile>(n);
  return *file;
}

// The reference: a plain reader of the benchmark's files of its own, one
// read block, a line search per line, std::from_chars per number.
bool ReadFacetsFromChars(const std::string& path, std::vector<KVGeTriangleGrid>& facets) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<char> block(1 << 16);
  size_t pos = 0, len = 0;
  bool end = false;
  facets.clear();
  for (;;) {
    // A facet (about 100 bytes here) always lies whole in the block.
    if (!end && len - pos < 1024) {
      std::memmove(block.data(), block.data() + pos, len - pos);
      len -= pos;
      pos = 0;
      const size_t got = std::fread(block.data() + len, 1, block.size() - len, file);
      len += got;
      end = got == 0;
    }
    if (pos == len) break;
    const char* p = block.data() + pos;
    const char* const last = block.data() + len;
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(last - p)));
    // Only a line holding the single character 3 opens a facet; others, such as the heading, are
    // stepped over.
    const bool start = lf == p + 1 && *p == '3';
    p = lf != nullptr ? lf + 1 : last;
    if (start) {
      KVGeTriangleGrid facet;
      double* slots[12] = {&facet.pt[0].x, &facet.pt[0].y, &facet.pt[0].z, &facet.pt[1].x,
                           &facet.pt[1].y, &facet.pt[1].z, &facet.pt[2].x, &facet.pt[2].y,
                           &facet.pt[2].z, &facet.pt[3].x, &facet.pt[3].y, &facet.pt[3].z};
      // The twelve numbers run over two lines, and std::from_chars doesn't skip leading blanks, so
      // spaces and line breaks are passed first. The last three go into pt[3].
      for (double* slot : slots) {
        while (p < last && (*p == ' ' || *p == '\n')) ++p;
        const auto result = std::from_chars(p, last, *slot);
        if (result.ec != std::errc()) break;
        p = result.ptr;
      }
      facets.push_back(facet);
    }
    // After a facet, p stands on the line break behind its last number; the next round takes that
    // as an empty line and moves on.
    pos = static_cast<size_t>(p - block.data());
  }
  std::fclose(file);
  return true;
}

bool SameFacets(const std::vector<KVGeTriangleGrid>& a, const std::vector<KVGeTriangleGrid>& b) {
  // Bytes are compared, not values, so even 0.0 and -0.0 count as different. Empty vectors are
  // settled first, as their data() may be null, which memcmp doesn't allow.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(KVGeTriangleGrid)) == 0);
}

}  // namespace

static void BM_FacetFileLoad(benchmark::State& state) {
  const FacetFile& file = FacetFileOf(state.range(0));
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
BENCHMARK(BM_FacetFileLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The reader alone, and the reference over the same bytes.
static void BM_FacetFileReader(benchmark::State& state) {
  const FacetFile& file = FacetFileOf(state.range(0));
  std::vector<KVGeTriangleGrid> reference, read;
  if (!ReadFacetsFromChars(file.Path(), reference) ||
      !CKVGe3DFacetReader::ReadFile(file.Path(), read) || !SameFacets(read, reference)) {
    // An error set before the loop keeps its body from running, so no return is needed.
    state.SkipWithError("facets differ from the reference's");
  }
  for (auto _ : state) {
    std::vector<KVGeTriangleGrid> facets;
    if (!CKVGe3DFacetReader::ReadFile(file.Path(), facets)) {
      state.SkipWithError("facet file not read");
      break;
    }
    benchmark::DoNotOptimize(facets.data());
  }
  // Counted from the file's size, as in the reference below, so both report a comparable rate in
  // bytes.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file.Path())));
}
BENCHMARK(BM_FacetFileReader)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void BM_FacetFileFromCharsReference(benchmark::State& state) {
  const FacetFile& file = FacetFileOf(state.range(0));
  for (auto _ : state) {
    std::vector<KVGeTriangleGrid> facets;
    if (!ReadFacetsFromChars(file.Path(), facets) ||
        facets.size() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("facet file not read");
      break;
    }
    benchmark::DoNotOptimize(facets.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file.Path())));
}
BENCHMARK(BM_FacetFileFromCharsReference)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void BM_3DBezierDensify(benchmark::State& state) {
  IKVGe3DBezier chain;
  KVGe3DPoint start(0, 0, 0);
  chain.Add(start);
  for (long k = 0; k < state.range(0); ++k) {
    const double x = static_cast<double>(k) * 3.0;
    // Each segment advances three units in x and ends where the next begins, so the chain has 3n +
    // 1 points. The control points swing to both sides in y and rise in z, so the segments are
    // curved in space.
    KVGe3DPoint c1(x + 1, 2, 0.5), c2(x + 2, -2, 1.0), end(x + 3, 0, 0);
    chain.Add(c1);
    chain.Add(c2);
    chain.Add(end);
  }
  for (auto _ : state) {
    IKVGe3DPolyline* line = chain.Densify(0.1, false);
    benchmark::DoNotOptimize(line->GetCount());
    // The polyline from Densify is released by hand on each pass, inside the timed part.
    line->Release();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_3DBezierDensify)->Arg(10000)->Unit(benchmark::kMillisecond);
