/*
 * Measures the frames between a reward burst leaving the icon pool and its landing. A flight is
 * started by fly, which steps until icons are out, and finished by land, which steps until the
 * callback has run and the icons are back. The two lambdas share the landed flag, and only land's
 * frames enter the time and allocation figures.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/ComposedParts.h"
#include "bench/AllocationCounter.h"
#include "bench/BudgetReport.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/ObjectGenerator.h"
#include "frame/UIManager.h"
#include "game/common/EffectIconTemplate.h"
#include "game/common/EffectManager.h"

namespace emberglen::bench {
namespace {

constexpr int kIcons = EffectManager::kMaxIconCount;
constexpr int kMaxFlightFrames = 500;

// A missing pool entry counts as not parked. The exact match needs the pool to hold kIcons icons,
// no more.
bool AllIconsParked() {
  const auto& parked = ObjectGenerator::Instance()->unActiveObjectList;
  const auto it = parked.find(EffectIconTemplate::kName);
  return it != parked.end() && it->second.Count() == kIcons;
}

// The frames of a hundred-jewel reward flight after its burst: icons easing out and into the
// counter, the counter's step and the icons' return to the pool. Each iteration is one flight.
void BM_HundredJewelFlightFrames(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const ScratchFolder folder("flight");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(3));
  engine::InstallDefaultSystems(engine);
  RegisterComposedParts();
  PlayerDataManager* player = PlayerDataManager::Instance();
  UIManager* ui = UIManager::Instance();
  EffectManager* effects = EffectManager::Instance();
  ui->SetJewelCurrencyLayer(false, true);

  bool landed = false;
  // Its loop stops as soon as an icon is missing from the pool or no jewel effect is counted any
  // more.
  const auto fly = [&] {
    // Cleared before PlayEffect, or the previous flight's true would remain and land could stop
    // before this flight's callback.
    landed = false;
    player->GainJewel(kIcons);
    effects->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, kIcons, {0.5f, 0.5f}, ui->GetJewelViewportPos(),
                        [&landed] { landed = true; });
    while (effects->jewelEffectCount > 0 && AllIconsParked()) engine.Step();
  };
  // Gives up after kMaxFlightFrames, so a flight that never lands cannot hang the benchmark.
  const auto land = [&] {
    int frames = 0;
    while (!(landed && AllIconsParked()) && frames < kMaxFlightFrames) {
      engine.Step();
      ++frames;
    }
    return frames;
  };
  // A first flight fills the pool, the routine frames and the counter's text caches.
  fly();
  land();

  size_t allocations = 0;
  int frames = 0;
  std::chrono::duration<double, std::micro> spent{};
  for (auto _ : state) {
    state.PauseTiming();
    fly();
    state.ResumeTiming();
    // Read after fly, so the allocations of starting a flight stay out of the figures.
    const size_t before = AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    frames += land();
    spent += std::chrono::steady_clock::now() - started;
    allocations += AllocationCount() - before;
  }
  state.counters["frames_per_flight"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  // frames is summed over the measured flights: 20 flights of 100 frames divide by 2000.
  state.counters["us_per_frame"] = spent.count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  if (!landed || !AllIconsParked()) {
    state.SkipWithError("a flight did not land");
    return;
  }
  ReportBudget(state, {{allocations != 0, "frames of a reward flight allocated on the heap"}});
}
BENCHMARK(BM_HundredJewelFlightFrames)->Iterations(Sized(20, 2))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace emberglen::bench
