/*
 * Measures the mean time and heap allocations of an engine frame over a large, idle UI tree, and
 * supplies the benchmark program's main. The tree is built and stepped until settled first, then
 * the library's loop steps frames between two readings of the clock and of the allocation counter.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BudgetReport.h"
#include "bench/ScratchFolder.h"
#include "bench/UiTreeScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace emberglen::bench {
namespace {

constexpr double kFrameBudgetMicros = 500.0;

// One frame over a tree of 2,000 UI objects where nothing changes: the cost of a quiet lobby.
void BM_QuietFrameOver2000UiObjects(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  // Declared before the engine, so it is destroyed after it and the folders outlast the engine's
  // shutdown.
  const ScratchFolder folder("quiet-frame");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(1));
  engine::InstallDefaultSystems(engine);
  BuildUiTree(2000);
  for (int i = 0; i < 10; ++i) engine.Step();  // settle caches, text and first-frame work

  const size_t before = AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
  // Taken before the counters below are filled in, since adding them can allocate and would count
  // against the frames.
  const size_t allocations = AllocationCount() - before;
  const double microsPerFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["us_per_frame"] = microsPerFrame;
  ReportBudget(state, {{allocations != 0, "a steady-state frame allocated on the heap"},
                       {microsPerFrame > kFrameBudgetMicros, "a quiet frame went over 0.5 ms"}});
}
BENCHMARK(BM_QuietFrameOver2000UiObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench

BENCHMARK_MAIN();
