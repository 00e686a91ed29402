#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace engine {
class Engine;
}

namespace emberglen::bench {

struct FrameFigures {
  double p99Micros = 0.0;
  size_t allocations = 0;
};

// Steps one engine frame per benchmark iteration, timing each, and reports the frames' p99 (p99_us)
// and heap allocations per frame (allocs_per_frame) on `state`.
FrameFigures TimeFrames(benchmark::State& state, engine::Engine& engine);

}  // namespace emberglen::bench
