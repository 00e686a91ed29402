/*
 * Measures how long a launch takes until its sounds are ready, with an empty cache and with a
 * filled one. RunLaunch does one launch: it starts an engine over the given folder, asks for the
 * samples, steps frames until they are ready and returns the figures. The first-launch benchmark
 * gives it a new folder each time, while the cached one fills a folder untimed and then reuses it.
 * Both keep the worst figures across iterations and check those against the budgets.
 */
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/BudgetReport.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "song/SoundfontFile.h"

namespace emberglen::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRenderBudgetSeconds = 2.0;
// Compared with thread CPU time, not wall time, so load from other processes does not by itself
// cause a miss.
constexpr double kFrameBudgetMillis = 2.0;
constexpr double kCachedLaunchBudgetMillis = 200.0;
constexpr double kMemoryBudgetBytes = 64.0 * 1024 * 1024;

double Millis(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// CPU time of the calling thread: what a frame itself spends, without the time the scheduler gives
// other processes on a busy machine.
double ThreadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds and nanoseconds both become milliseconds: 1 s and 2,500,000 ns give 1002.5.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A headless launch over one cache folder: every default instrument (and so the piano's fail sounds)
// plus the interface sounds are prepared from the shipped charts, and frames run every millisecond
// until everything is registered, as the game's loading step would see it.
struct Launch {
  double readyMillis = 0.0;         // Prepare to the last registration
  double slowestFrameMillis = 0.0;  // the most CPU time one engine frame took meanwhile
  double slowestFrameWallMillis = 0.0;
  int renderedSets = 0;
  int cachedSets = 0;
  bool interfaceRendered = false;
  size_t registeredBytes = 0;
  bool ok = false;
};

// The engine lives for this call, while the folder belongs to the caller: passing the same one
// again lets a launch find the cache an earlier one left.
Launch RunLaunch(const ScratchFolder& folder) {
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(7));
  engine::InstallDefaultSystems(engine);
  // Runs before the clock starts, so first-frame work is not part of readyMillis.
  engine.Step();

  Launch launch;
  const auto start = Clock::now();
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  for (const std::string& instrument : InstrumentSamples::DefaultInstruments()) samples.Prepare(instrument);
  InterfaceSounds::Prepare();
  InterfaceSounds& sounds = *InterfaceSounds::Instance();
  // Asked anew on each pass; the instruments are looked at only once the interface sounds are
  // ready.
  auto allReady = [&] {
    return sounds.IsReady() &&
           std::all_of(InstrumentSamples::DefaultInstruments().begin(), InstrumentSamples::DefaultInstruments().end(),
                       [&](const std::string& name) { return samples.IsReady(name); });
  };
  // A sample that never becomes ready would otherwise keep the loop going for good; after 30 s it
  // gives up and ok turns out false.
  const auto deadline = start + std::chrono::seconds(30);
  while (!allReady() && Clock::now() < deadline) {
    // The sleep lies outside the frame timings but inside readyMillis, which therefore includes
    // the wait for the next pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto frameStart = Clock::now();
    const double frameCpuStart = ThreadCpuMillis();
    engine.Step();
    // The CPU and wall maxima are kept apart and may come from different frames.
    launch.slowestFrameMillis = std::max(launch.slowestFrameMillis, ThreadCpuMillis() - frameCpuStart);
    launch.slowestFrameWallMillis = std::max(launch.slowestFrameWallMillis, Millis(Clock::now() - frameStart));
  }
  launch.readyMillis = Millis(Clock::now() - start);
  // Asked again because the loop also ends at the deadline.
  launch.ok = allReady();
  launch.renderedSets = samples.renderedSets();
  launch.cachedSets = samples.cachedSets();
  launch.interfaceRendered = sounds.rendered();
  launch.registeredBytes = samples.registeredBytes() + sounds.registeredBytes();
  return launch;
}

// On false the benchmark is already marked as skipped, so the caller has only to return.
bool CheckSoundfont(benchmark::State& state) {
  if (std::filesystem::is_regular_file(SoundfontFile::Path())) return true;
  state.SkipWithError("no SoundFont installed (fluid-soundfont-gm)");
  return false;
}

// A first launch: every sample rendered on the worker while frames run.
void BM_SampleRenderFirstLaunch(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  if (!CheckSoundfont(state)) return;
  const int instruments = static_cast<int>(InstrumentSamples::DefaultInstruments().size());
  Launch worst;
  for (auto _ : state) {
    // The temporary folder lives until the end of this statement, so each iteration starts with an
    // empty cache and its files are removed before the next.
    const Launch launch = RunLaunch(ScratchFolder("samples-cold"));
    // A set read from a cache would make the launch look faster, so the rendered sets must match
    // the instruments exactly.
    if (!launch.ok || launch.renderedSets != instruments) {
      state.SkipWithError("the samples were not all rendered");
      return;
    }
    worst.readyMillis = std::max(worst.readyMillis, launch.readyMillis);
    worst.slowestFrameMillis = std::max(worst.slowestFrameMillis, launch.slowestFrameMillis);
    worst.slowestFrameWallMillis = std::max(worst.slowestFrameWallMillis, launch.slowestFrameWallMillis);
    worst.registeredBytes = std::max(worst.registeredBytes, launch.registeredBytes);
    // With UseManualTime the library takes this value, in seconds, instead of its own timing: 1500
    // ms is passed as 1.5.
    state.SetIterationTime(launch.readyMillis / 1000.0);
  }
  state.counters["render_ms"] = worst.readyMillis;
  state.counters["slowest_frame_cpu_ms"] = worst.slowestFrameMillis;
  state.counters["slowest_frame_wall_ms"] = worst.slowestFrameWallMillis;
  state.counters["clip_MB"] = static_cast<double>(worst.registeredBytes) / (1024.0 * 1024.0);
  // The maxima are judged, so one slow launch among the iterations is enough for a miss.
  ReportBudget(state, {{worst.readyMillis > kRenderBudgetSeconds * 1000.0, "rendering took over 2 s"},
                       {worst.slowestFrameMillis > kFrameBudgetMillis, "a frame took over 2 ms while rendering"},
                       {static_cast<double>(worst.registeredBytes) > kMemoryBudgetBytes, "samples take over 64 MB"}});
}
BENCHMARK(BM_SampleRenderFirstLaunch)->Iterations(Sized(3, 1))->UseManualTime()->Unit(benchmark::kMillisecond);

// A later launch: everything read back from the cache.
void BM_SampleRenderCachedLaunch(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  if (!CheckSoundfont(state)) return;
  const ScratchFolder folder("samples-warm");
  // Fills the cache for the loop below and is not measured itself.
  if (!RunLaunch(folder).ok) {
    state.SkipWithError("the first launch did not render the samples");
    return;
  }
  Launch worst;
  for (auto _ : state) {
    const Launch launch = RunLaunch(folder);
    // Any rendering means the cache was not used in full, and the figures would not describe a
    // cached launch.
    if (!launch.ok || launch.renderedSets != 0 || launch.interfaceRendered) {
      state.SkipWithError("a cached launch rendered again");
      return;
    }
    worst.readyMillis = std::max(worst.readyMillis, launch.readyMillis);
    worst.slowestFrameMillis = std::max(worst.slowestFrameMillis, launch.slowestFrameMillis);
    worst.slowestFrameWallMillis = std::max(worst.slowestFrameWallMillis, launch.slowestFrameWallMillis);
    // Leaves engine setup and teardown out of the reported time, as readyMillis covers neither.
    state.SetIterationTime(launch.readyMillis / 1000.0);
  }
  state.counters["load_ms"] = worst.readyMillis;
  state.counters["slowest_frame_cpu_ms"] = worst.slowestFrameMillis;
  state.counters["slowest_frame_wall_ms"] = worst.slowestFrameWallMillis;
  ReportBudget(state, {{worst.readyMillis > kCachedLaunchBudgetMillis, "a cached launch took over 200 ms"},
                       {worst.slowestFrameMillis > kFrameBudgetMillis, "a frame took over 2 ms while loading"}});
}
BENCHMARK(BM_SampleRenderCachedLaunch)->Iterations(Sized(5, 1))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace emberglen::bench
