#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ComposedParts.h"
#include "bench/BudgetReport.h"
#include "bench/FrameTimer.h"
#include "bench/MixedChart.h"
#include "bench/ReturningPlayer.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "data/GameDataManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/common/AutoPlayer.h"
#include "game/speed/SceneSpeedChallengeGame.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeGameManager.h"

namespace emberglen::bench {
namespace {

constexpr int kSongs = 3;
constexpr int kChords = 24;
constexpr int kSongChanges = 10;
constexpr double kUpdateBudgetMicros = 300.0;
constexpr int kMeasuredFrames = 3000;
constexpr int kShortFormFrames = 50;


// An autoplayed speed run over song after song: the cost of the game's frame once the board is set
// up, song changes included.
void BM_AutoplayedSpeedRunFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const ScratchFolder folder("speed");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(11));
  engine::InstallDefaultSystems(engine);
  StoreReturningPlayerRecord();
  auto& songs = GameDataManager::Instance()->songs;
  songs.clear();
  for (int i = 0; i < kSongs; ++i) {
    auto song = std::make_shared<SongData>();
    song->id = i;
    song->difficulty = Difficulty::Hard;
    // Tier markers on the last chords: each song adds three tempo steps of 10 at its end, so the run
    // speeds up song after song without outrunning the bot.
    const MixedChart chart{"speed_" + std::to_string(i), 200, kChords, i, 10,
                           [](int c) { return c >= kChords - 4 && c < kChords - 1; }};
    song->chartFile = chart.Write(folder.path());
    songs[i] = song;
  }
  SceneSpeedChallengeGame::Register();
  RegisterComposedParts();
  engine::SceneManager::LoadScene(SceneSpeedChallengeGame::kSceneName);
  engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(bot);
  bot->AddComponent<AutoPlayer>();

  // Into the run and past its first song change, so pools and caches have settled.
  for (int i = 0; i < 3000 && !(SpeedChallengeGameManager::HasInstance() &&
                                 SpeedChallengeGameManager::Instance()->songCompleteCount >= 1);
       ++i) {
    engine.Step();
  }
  const SpeedChallengeGameManager& run = *SpeedChallengeGameManager::Instance();
  if (!run.isPlaying || run.songCompleteCount < 1) {
    state.SkipWithError("the bot did not get through the first song");
    return;
  }
  const int songsBefore = run.songCompleteCount;
  const float bpmBefore = SpeedChallengeGameBoardManager::Instance()->goalBPM;

  const FrameFigures figures = TimeFrames(state, engine);
  const int songChanges = run.songCompleteCount - songsBefore;

  state.counters["song_changes"] = songChanges;
  state.counters["bpm_gained"] = SpeedChallengeGameBoardManager::Instance()->goalBPM - bpmBefore;
  if (!run.isPlaying) {
    state.SkipWithError("the run ended during the measured frames");
    return;
  }
  ReportBudget(state, {{figures.allocations != 0, "frames of a speed run allocated on the heap"},
                       {figures.p99Micros > kUpdateBudgetMicros, "p99 of a speed run frame over 0.3 ms"},
                       {!IsShortForm() && songChanges < kSongChanges, "fewer than ten song changes measured"}});
}
BENCHMARK(BM_AutoplayedSpeedRunFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
