#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/ComposedParts.h"
#include "bench/AllocationCounter.h"
#include "bench/BudgetReport.h"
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

// A long chart at 200 BPM: short tiles with holds, pairs and wide tiles mixed in, and tier markers.
std::filesystem::path WriteLongChart(const std::filesystem::path& folder) {
  const auto file = folder / "long_match.json";
  std::ofstream out(file);
  out << R"({"header": {"name": "Long match", "slow": "200,0", "fast": "200,0"}, "tracks": [{"notes": [)";
  const char* pitches[] = {"C5", "D5", "E5", "G5", "A4", "F5", "B4"};
  float time = 0.f;
  for (int i = 0; i < kChords; ++i) {
    const char* key = i % 13 == 5 ? "D0" : i % 17 == 9 ? "F0" : "E0";
    const float duration = i % 9 == 4 ? 0.5f : 0.25f;
    out << (i ? "," : "") << R"({"name": ")" << key << R"(", "time": )" << time << R"(, "duration": )" << duration
        << "}";
    out << R"(,{"name": ")" << pitches[i % 7] << R"(", "time": )" << time << R"(, "duration": )" << duration << "}";
    if (i == kChords / 4 || i == kChords / 2 || i == kChords - 1) {
      out << R"(,{"name": "C-1", "time": )" << time << R"(, "duration": 0.25})";
    }
    time += duration;
  }
  out << "]}]}";
  return file;
}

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
  song->chartFile = WriteLongChart(folder.path());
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

  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  const int scoreBefore = match->userProfile[0]->currentScore + match->userProfile[1]->currentScore;
  const size_t before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  const size_t allocations = AllocationCount() - before;
  const bool stillPlaying = match->isPlaying;
  const bool scored = match->userProfile[0]->currentScore + match->userProfile[1]->currentScore > scoreBefore;

  std::sort(micros.begin(), micros.end());
  const double p99 = micros[static_cast<size_t>(static_cast<double>(micros.size() - 1) * 0.99)];
  state.counters["p99_us"] = p99;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
  if (!stillPlaying) {
    state.SkipWithError("the match ended during the measured frames");
    return;
  }
  if (!scored) {
    state.SkipWithError("nobody scored during the measured frames");
    return;
  }
  ReportBudget(state, {{allocations != 0, "frames of a match allocated on the heap"},
                       {p99 > kUpdateBudgetMicros, "p99 of a match frame over 0.3 ms"}});
}
BENCHMARK(BM_AutoplayedVersusMatchFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
