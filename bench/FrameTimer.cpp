/*
 * Times engine frames one by one inside the benchmark loop, then sorts the times to pick the 99th
 * percentile and averages the allocations.
 */
#include "bench/FrameTimer.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"

namespace emberglen::bench {

FrameFigures TimeFrames(benchmark::State& state, engine::Engine& engine) {
  std::vector<double> micros;
  // Room for the planned iterations up front, or growing the vector would be counted as
  // allocations of the frames.
  micros.reserve(static_cast<size_t>(state.max_iterations));
  const size_t before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  FrameFigures figures;
  figures.allocations = AllocationCount() - before;
  // With no frames there is no index to pick and nothing to divide by.
  if (micros.empty()) return figures;
  std::sort(micros.begin(), micros.end());
  // Rounds down: 5000 frames give 4999 * 0.99 = 4949.01, so index 4949.
  figures.p99Micros = micros[static_cast<size_t>(static_cast<double>(micros.size() - 1) * 0.99)];
  state.counters["p99_us"] = figures.p99Micros;
  state.counters["allocs_per_frame"] = static_cast<double>(figures.allocations) / static_cast<double>(micros.size());
  return figures;
}

}  // namespace emberglen::bench
