#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ComposedParts.h"
#include "bench/AllocationCounter.h"
#include "bench/BudgetReport.h"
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

// A short Hard song at 200 BPM whose three tier markers sit on its last chords, so each song adds
// three tempo steps of 10: the run speeds up song after song without outrunning the bot. Holds,
// pairs and wide tiles are mixed in.
std::filesystem::path WriteSong(const std::filesystem::path& folder, int index) {
  const auto file = folder / ("speed_" + std::to_string(index) + ".json");
  std::ofstream out(file);
  out << R"({"header": {"name": "Speed )" << index << R"(", "slow": "200,10", "fast": "200,10"}, "tracks": [{"notes": [)";
  const char* pitches[] = {"C5", "D5", "E5", "G5", "A4", "F5", "B4"};
  float time = 0.f;
  for (int i = 0; i < kChords; ++i) {
    const char* key = (i + index) % 7 == 3 ? "D0" : (i + index) % 11 == 5 ? "F0" : "E0";
    const float duration = (i + index) % 5 == 2 ? 0.5f : 0.25f;
    out << (i ? "," : "") << R"({"name": ")" << key << R"(", "time": )" << time << R"(, "duration": )" << duration
        << "}";
    out << R"(,{"name": ")" << pitches[i % 7] << R"(", "time": )" << time << R"(, "duration": )" << duration << "}";
    if (i >= kChords - 4 && i < kChords - 1) out << R"(,{"name": "C-1", "time": )" << time << R"(, "duration": 0.25})";
    time += duration;
  }
  out << "]}]}";
  return file;
}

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
    song->chartFile = WriteSong(folder.path(), i);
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

  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  const size_t before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  const size_t allocations = AllocationCount() - before;
  const int songChanges = run.songCompleteCount - songsBefore;

  std::sort(micros.begin(), micros.end());
  const double p99 = micros[static_cast<size_t>(static_cast<double>(micros.size() - 1) * 0.99)];
  state.counters["p99_us"] = p99;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
  state.counters["song_changes"] = songChanges;
  state.counters["bpm_gained"] = SpeedChallengeGameBoardManager::Instance()->goalBPM - bpmBefore;
  if (!run.isPlaying) {
    state.SkipWithError("the run ended during the measured frames");
    return;
  }
  ReportBudget(state, {{allocations != 0, "frames of a speed run allocated on the heap"},
                       {p99 > kUpdateBudgetMicros, "p99 of a speed run frame over 0.3 ms"},
                       {!IsShortForm() && songChanges < kSongChanges, "fewer than ten song changes measured"}});
}
BENCHMARK(BM_AutoplayedSpeedRunFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
