#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "foundation/stream/CKVStream.h"
#include "foundation/stream/KVStreamIO.h"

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
