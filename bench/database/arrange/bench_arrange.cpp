// What one arrangement record can cost: a record declaring more copies than
// the bound is refused at once, like an ordinary record is read; the largest
// grid it may declare is read, walked and written beside a plain read and
// write of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File TemporaryFile() { return File(std::tmpfile(), &std::fclose); }

std::vector<uint8_t> RecordOf(IKVArrange& arrange) {
  const File file = TemporaryFile();
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file.get());
  arrange.Write(&stream);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(file.get())));
  std::rewind(file.get());
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return bytes;
}

// An ordinary record of one copy with the declared counts written over it.
std::vector<uint8_t> DeclaringRecord(int32_t rows, int32_t columns) {
  IKVArrange arrange;
  arrange.SetIsEnabled(true);
  std::vector<uint8_t> bytes = RecordOf(arrange);
  std::memcpy(&bytes[1], &rows, sizeof rows);
  std::memcpy(&bytes[5], &columns, sizeof columns);
  return bytes;
}

// Reads the record, then walks its copies as the bound of an entity does.
void ReadAndWalk(benchmark::State& state, const std::vector<uint8_t>& record) {
  const File file = TemporaryFile();
  std::fwrite(record.data(), 1, record.size(), file.get());
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file.get());
  for (auto _ : state) {
    std::rewind(file.get());
    IKVArrange arrange;
    const bool read = arrange.Read(&stream);
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(arrange.GetReginNumber());
  }
}

// The 88 bytes of a damaged document's curve: 1852403707 x 116 copies.
void BM_ArrangeReadDeclaringMillions(benchmark::State& state) {
  ReadAndWalk(state, DeclaringRecord(1852403707, 116));
}
BENCHMARK(BM_ArrangeReadDeclaringMillions);

// Reference: an ordinary record of 2 x 3 copies.
void BM_ArrangeReadOrdinary(benchmark::State& state) {
  ReadAndWalk(state, DeclaringRecord(2, 3));
}
BENCHMARK(BM_ArrangeReadOrdinary);

// The largest grid a record may declare, read with its 65,536 walked copies
// and walked again.
void BM_ArrangeReadAtTheBound(benchmark::State& state) {
  IKVArrange arrange;
  arrange.SetIsEnabled(true);
  arrange.SetArrangeCfg(256, 1, 256, 1);
  arrange.GetReginNumber();
  ReadAndWalk(state, RecordOf(arrange));
}
BENCHMARK(BM_ArrangeReadAtTheBound)->Unit(benchmark::kMicrosecond);

// Reference: the same bytes read at once and copied into a table of 65,536 copies.
void BM_PlainCopyTableRead(benchmark::State& state) {
  constexpr size_t kCopies = 65536;
  const File file = TemporaryFile();
  const std::vector<uint8_t> bytes(88 + kCopies * 22, 0);
  std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  struct Copy {
    double dx, dy;
    int16_t flag;
    int32_t value;
  };
  std::vector<uint8_t> buffer(bytes.size());
  for (auto _ : state) {
    std::rewind(file.get());
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file.get()));
    std::vector<Copy> table(kCopies);
    for (size_t i = 0; i < kCopies; ++i) {
      std::memcpy(&table[i].dx, &buffer[86 + 16 * i], 8);
      std::memcpy(&table[i].dy, &buffer[94 + 16 * i], 8);
      std::memcpy(&table[i].flag, &buffer[87 + 16 * kCopies + 6 * i], 2);
      std::memcpy(&table[i].value, &buffer[89 + 16 * kCopies + 6 * i], 4);
    }
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_PlainCopyTableRead)->Unit(benchmark::kMicrosecond);

// A grid of n x n copies walked and written (at 256 the bound: 65,536 copies).
void BM_ArrangeWalkAndWrite(benchmark::State& state) {
  const long n = state.range(0);
  const File file = TemporaryFile();
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file.get());
  IKVArrange arrange;
  arrange.SetIsEnabled(true);
  arrange.SetArrangeCfg(n, 1, n, 1);
  for (auto _ : state) {
    std::rewind(file.get());
    benchmark::DoNotOptimize(arrange.GetReginNumber());
    benchmark::DoNotOptimize(arrange.Write(&stream));
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ArrangeWalkAndWrite)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

// Reference: the same number of 22-byte copies put into a buffer and written at once.
void BM_PlainCopyTableWrite(benchmark::State& state) {
  const long copies = state.range(0) * state.range(0);
  const File file = TemporaryFile();
  std::vector<uint8_t> buffer;
  for (auto _ : state) {
    std::rewind(file.get());
    buffer.assign(static_cast<size_t>(copies) * 22, 0);
    for (long i = 0; i < copies; ++i) {
      const double dx = static_cast<double>(i % state.range(0));
      const double dy = static_cast<double>(i / state.range(0));
      std::memcpy(&buffer[static_cast<size_t>(i) * 16], &dx, 8);
      std::memcpy(&buffer[static_cast<size_t>(i) * 16 + 8], &dy, 8);
    }
    std::fwrite(buffer.data(), 1, buffer.size(), file.get());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_PlainCopyTableWrite)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
