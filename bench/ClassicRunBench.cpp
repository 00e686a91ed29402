#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/ComposedParts.h"
#include "bench/BudgetReport.h"
#include "bench/FrameTimer.h"
#include "bench/MixedChart.h"
#include "bench/ReturningPlayer.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"

namespace emberglen::bench {
namespace {

constexpr int kChords = 2000;
constexpr double kUpdateBudgetMicros = 300.0;
constexpr int kMeasuredFrames = 5000;  // 100 s of a run
constexpr int kShortFormFrames = 50;


// An autoplayed Crown run of the long chart: the cost of the game's frame once the board is set up.
void BM_AutoplayedCrownRunFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const ScratchFolder folder("run");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(7));
  engine::InstallDefaultSystems(engine);
  // Both start tiles are laid for a returning player only.
  StoreReturningPlayerRecord();
  if (PlayerDataManager::Instance()->GetIsFirstPlay()) {
    state.SkipWithError("the returning player's record did not load");
    return;
  }
  SceneTestSong::Register();
  RegisterComposedParts();
    // A long chart at 240 BPM with three tier markers.
  const MixedChart chart{"long_run", 240, kChords, 0, 0,
                         [](int i) { return i == kChords / 4 || i == kChords / 2 || i == kChords - 1; }};
  SceneTestSong::chartFile = chart.Write(folder.path());
  engine::SceneManager::LoadScene(SceneTestSong::kSceneName);
  engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(bot);
  bot->AddComponent<AutoPlayer>()->startMode = ModeType::Crown;

  // Into the run and past the first screens of tiles, so pools and caches have settled.
  for (int i = 0; i < 600; ++i) engine.Step();
  if (!GameManager::Instance()->isPlaying) {
    state.SkipWithError("the bot did not get the run going");
    return;
  }

  const FrameFigures figures = TimeFrames(state, engine);
  if (!GameManager::Instance()->isPlaying) {
    state.SkipWithError("the run ended during the measured frames");
    return;
  }
  ReportBudget(state, {{figures.allocations != 0, "frames of a run allocated on the heap"},
                       {figures.p99Micros > kUpdateBudgetMicros, "p99 of a run frame over 0.3 ms"}});
}
BENCHMARK(BM_AutoplayedCrownRunFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
