#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/ComposedParts.h"
#include "bench/BudgetReport.h"
#include "bench/FrameTimer.h"
#include "bench/MixedChart.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/common/AutoPlayer.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/ScenePVPGame.h"
#include "services/IRVManager.h"

namespace emberglen::bench {
namespace {

constexpr int kChords = 2000;
constexpr double kUpdateBudgetMicros = 300.0;
constexpr int kMeasuredFrames = 5000;  // 100 s of a match
constexpr int kShortFormFrames = 50;
// The room and the count-down take at most 26 s.
constexpr int kRoomFrames = 50 * 30;
// The first screens of tiles, so pools and caches have settled.
constexpr int kSettleFrames = 50 * 10;


// An autoplayed versus match on the long chart, four slots filled and the opponents scoring along
// (kept in, so every measured frame has them scoring): the cost of the game's frame after set-up.
void BM_AutoplayedVersusMatchFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const ScratchFolder folder("versus");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(7));
  engine::InstallDefaultSystems(engine);
  // The network stays up, and its checker sleeps through the measured frames.
  engine::InternetReachabilityVerifier::Options network;
  network.interfaceUp = [] { return true; };
  network.intervalSeconds = 3600.f;
  IRVManager::Instance()->Restart(network);
  auto song = std::make_shared<SongData>();
    // A long chart at 200 BPM with three tier markers.
  const MixedChart chart{"long_match", 200, kChords, 0, 0,
                         [](int i) { return i == kChords / 4 || i == kChords / 2 || i == kChords - 1; }};
  song->chartFile = chart.Write(folder.path());
  GameDataManager::Instance()->songs = {{0, song}};
  PlayerDataManager::Instance()->isFirstPlay = false;
  ScenePVPGame::Register();
  RegisterComposedParts();
  engine::SceneManager::LoadScene(ScenePVPGame::kSceneName);
  engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(bot);
  bot->AddComponent<AutoPlayer>();

  for (int i = 0; i < kRoomFrames && !(PVPGameManager::HasInstance() && PVPGameManager::Instance()->isPlaying); ++i) {
    engine.Step();
  }
  PVPGameManager* match = PVPGameManager::Instance();
  if (!match->isPlaying) {
    state.SkipWithError("the match did not get going");
    return;
  }
  for (PVPUserProfile* slot : match->userProfile) slot->gameOverPercentage = 0.f;
  for (int i = 0; i < kSettleFrames; ++i) engine.Step();

  const int scoreBefore = match->userProfile[0]->currentScore + match->userProfile[1]->currentScore;
  const FrameFigures figures = TimeFrames(state, engine);
  const bool stillPlaying = match->isPlaying;
  const bool scored = match->userProfile[0]->currentScore + match->userProfile[1]->currentScore > scoreBefore;

  if (!stillPlaying) {
    state.SkipWithError("the match ended during the measured frames");
    return;
  }
  if (!scored) {
    state.SkipWithError("nobody scored during the measured frames");
    return;
  }
  ReportBudget(state, {{figures.allocations != 0, "frames of a match allocated on the heap"},
                       {figures.p99Micros > kUpdateBudgetMicros, "p99 of a match frame over 0.3 ms"}});
}
BENCHMARK(BM_AutoplayedVersusMatchFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
