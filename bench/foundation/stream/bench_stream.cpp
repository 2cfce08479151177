/*
 * Compares reading and writing through the stream helpers with plain fread on the same bytes. The
 * reading benchmarks prepare their file once with FileOf, then rewind it in each round, and each
 * helper version is followed by its fread reference. A stream is attached to the file for one
 * round and detached before it goes out of scope, so the file can serve the next.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "foundation/stream/CKVStream.h"
#include "foundation/stream/KVStreamIO.h"

// Each round makes a new file, and creating and closing it are timed too. Closing also pushes out
// what stdio still holds in its buffer.
static void BM_StreamWriteDoubles(benchmark::State& state) {
  const std::vector<double> values(static_cast<size_t>(state.range(0)), 1.5);
  for (auto _ : state) {
    IKVStream stream;
    FILE* file = std::tmpfile();
    stream.GetImpl()->AttachHandle(file);
    KV::PutArray(&stream, values.data(), values.size());
    std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_StreamWriteDoubles)->Arg(1000000);

namespace {

// Two doubles without padding, 16 bytes, so an array of points can go to the file and back as one
// block.
struct Point2 {
  double x, y;
};

// A temporary file holding what write puts on a stream, rewound.
template <class Write>
FILE* FileOf(Write write) {
  FILE* file = std::tmpfile();
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file);
  write(&stream);
  // The stream ends without a handle while the file lives on; the caller has to close it.
  stream.GetImpl()->AttachHandle(nullptr);
  // Besides going back to the start, the repositioning is what C requires between writing to a
  // FILE and reading from it.
  std::rewind(file);
  return file;
}

// The type matters as much as the value: the readers take the count back as a four-byte int32_t.
constexpr int32_t kPointsPerRecord = 10;

// A record is 4 + 10 x 16 = 164 bytes, so 100,000 records make 16.4 million bytes.
FILE* CountedRecords(long records) {
  const std::vector<Point2> points(kPointsPerRecord, Point2{1.0, 2.0});
  return FileOf([&](IKVStream* s) {
    for (long i = 0; i < records; ++i) {
      KV::Put(s, kPointsPerRecord);
      KV::PutArray(s, points.data(), points.size());
    }
  });
}

}  // namespace

// Counted records (a count, then its points) through the record helpers ...
static void BM_StreamCountedRecords(benchmark::State& state) {
  FILE* file = CountedRecords(state.range(0));
  // Kept outside the loop, here and in the reference, so that its storage is reused and allocation
  // hardly counts.
  std::vector<Point2> points;
  for (auto _ : state) {
    std::rewind(file);
    IKVStream stream;
    stream.GetImpl()->AttachHandle(file);
    for (long i = 0; i < state.range(0); ++i) {
      int32_t n = 0;
      // When the count fails, the array is not read, so n is used only after GetCount has accepted
      // it.
      if (!KV::GetCount(&stream, n, sizeof(Point2)) || !KV::GetArray(&stream, points, n)) {
        state.SkipWithError("read failed");
      }
    }
    stream.GetImpl()->AttachHandle(nullptr);
    benchmark::DoNotOptimize(points.data());
  }
  std::fclose(file);
}
BENCHMARK(BM_StreamCountedRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

// ... and the same records with fread, the reference.
static void BM_StreamCountedRecordsFread(benchmark::State& state) {
  FILE* file = CountedRecords(state.range(0));
  std::vector<Point2> points;
  for (auto _ : state) {
    std::rewind(file);
    for (long i = 0; i < state.range(0); ++i) {
      int32_t n = 0;
      if (std::fread(&n, sizeof n, 1, file) != 1) state.SkipWithError("read failed");
      points.resize(static_cast<size_t>(n));
      // fread returns whole elements, so a record cut off in the middle of a point counts as a
      // failure.
      if (std::fread(points.data(), sizeof(Point2), points.size(), file) != points.size()) {
        state.SkipWithError("read failed");
      }
    }
    benchmark::DoNotOptimize(points.data());
  }
  std::fclose(file);
}
BENCHMARK(BM_StreamCountedRecordsFread)->Arg(100000)->Unit(benchmark::kMillisecond);

// One array of doubles through GetArray ...
static void BM_StreamGetArray(benchmark::State& state) {
  const std::vector<double> values(static_cast<size_t>(state.range(0)), 1.5);
  FILE* file = FileOf([&](IKVStream* s) { KV::PutArray(s, values.data(), values.size()); });
  std::vector<double> read;
  for (auto _ : state) {
    std::rewind(file);
    IKVStream stream;
    stream.GetImpl()->AttachHandle(file);
    // After the first round read already has its full size, so later rounds time the transfer
    // rather than the allocation.
    if (!KV::GetArray(&stream, read, static_cast<int32_t>(state.range(0)))) {
      state.SkipWithError("read failed");
    }
    stream.GetImpl()->AttachHandle(nullptr);
    benchmark::DoNotOptimize(read.data());
  }
  std::fclose(file);
  state.SetBytesProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_StreamGetArray)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// ... and with one fread, the reference.
static void BM_StreamGetArrayFread(benchmark::State& state) {
  const std::vector<double> values(static_cast<size_t>(state.range(0)), 1.5);
  FILE* file = FileOf([&](IKVStream* s) { KV::PutArray(s, values.data(), values.size()); });
  std::vector<double> read;
  for (auto _ : state) {
    std::rewind(file);
    // Allocates and zero-fills in the first round only; afterwards the size already fits.
    read.resize(values.size());
    if (std::fread(read.data(), sizeof(double), read.size(), file) != read.size()) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(read.data());
  }
  std::fclose(file);
  state.SetBytesProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_StreamGetArrayFread)->Arg(1000000)->Unit(benchmark::kMicrosecond);
