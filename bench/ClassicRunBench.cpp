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

// A long chart at 240 BPM in both tempos: short tiles with holds, pairs and wide tiles mixed in,
// and three tier markers.
std::filesystem::path WriteLongChart(const std::filesystem::path& folder) {
  const auto file = folder / "long_run.json";
  std::ofstream out(file);
  out << R"({"header": {"name": "Long run", "slow": "240,0", "fast": "240,0"}, "tracks": [{"notes": [)";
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
  SceneTestSong::chartFile = WriteLongChart(folder.path());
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

  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  const size_t before = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  const size_t allocations = AllocationCount() - before;
  const bool stillPlaying = GameManager::Instance()->isPlaying;

  std::sort(micros.begin(), micros.end());
  const double p99 = micros[static_cast<size_t>(static_cast<double>(micros.size() - 1) * 0.99)];
  state.counters["p99_us"] = p99;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
  if (!stillPlaying) {
    state.SkipWithError("the run ended during the measured frames");
    return;
  }
  ReportBudget(state, {{allocations != 0, "frames of a run allocated on the heap"},
                       {p99 > kUpdateBudgetMicros, "p99 of a run frame over 0.3 ms"}});
}
BENCHMARK(BM_AutoplayedCrownRunFrame)
    ->Iterations(Sized(kMeasuredFrames, kShortFormFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
