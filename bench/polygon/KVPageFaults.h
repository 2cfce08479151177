// Page faults per iteration of a benchmark's timed loop, as counter "faults".
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace kvbench {

// Minor page faults of the process so far: freshly mapped memory touched.
inline long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Counts from its construction to the end of its scope; construct it just
// before the timed loop.
class FaultCounter {
 public:
  explicit FaultCounter(benchmark::State& state) : state_(state), start_(PageFaults()) {}
  ~FaultCounter() {
    state_.counters["faults"] =
        benchmark::Counter(static_cast<double>(PageFaults() - start_), benchmark::Counter::kAvgIterations);
  }
  FaultCounter(const FaultCounter&) = delete;
  FaultCounter& operator=(const FaultCounter&) = delete;

 private:
  benchmark::State& state_;
  long start_;
};

}  // namespace kvbench
