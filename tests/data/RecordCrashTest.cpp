/*
 * Kills a child process while it saves the player record and checks that the next launch finds
 * that record whole. All launches share one folder. The parent reads the line describing the
 * loaded record, lets the child save for a random time, kills it, and then drains its output to
 * learn the last generation reported. The following launch must load that generation or the one
 * after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "data/PlayerDataManager.h"
#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kLongKills = 3000;
// Most kills land within the first few saves, often inside one; every tenth run lets hundreds of
// saves pass so the record has grown through many generations.
constexpr int kMaxKillDelayMicros = 3000;
constexpr int kLongRunEvery = 10;
constexpr int kMaxLongRunMicros = 60000;

// What the tool's launch found in the stored record.
struct Loaded {
  int generation = -1;
  int jewel = -1;
  int bestScore = -1;
  int unreadableWarnings = -1;
  int firstPlay = -1;
};

// What a launch of the crash tool printed first: the record it found.
std::optional<Loaded> ReadLoaded(engine::testing::ChildProcess& tool) {
  const std::optional<std::string> line = tool.NextLine();
  if (!line) return std::nullopt;
  Loaded loaded;
  std::istringstream in(*line);
  // The five numbers must come in this order; a short or garbled line yields no value, which the
  // test treats as a failed load.
  if (!(in >> loaded.generation >> loaded.jewel >> loaded.bestScore >> loaded.unreadableWarnings >> loaded.firstPlay)) {
    return std::nullopt;
  }
  return loaded;
}

bool HasKeptRecord(const fs::path& store) {
  // Opens the store file directly, after the last launch, to look for a record that was set aside
  // under the unreadable prefix.
  for (const auto& [key, value] : engine::SqlitePreferenceStore(store).Load()) {
    if (key.starts_with(PlayerDataManager::kUnreadableKeyPrefix)) return true;
  }
  return false;
}

TEST(RecordCrash, KilledAtAnyMomentTheRecordLoadsWholeAtTheLastOrTheInFlightSave) {
  const char* longTests = std::getenv("EMBERGLEN_LONG_TESTS");
  const int kills = longTests && std::string(longTests) == "1" ? kLongKills : kKills;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicros);
  std::uniform_int_distribution<int> longRun(0, kMaxLongRunMicros);
  SCOPED_TRACE("seed " + std::to_string(seed));

  const fs::path folder = engine::testing::MakeTempFolder("emberglen-record-crash");
  int reported = 0;
  int inFlight = 0;
  const auto started = std::chrono::steady_clock::now();

  // Every launch is the fresh load that checks the previous kill; the last kill gets one more.
  for (int i = 0; i <= kills; ++i) {
    engine::testing::ChildProcess writer(EMBERGLEN_TOOL_record_crash_tool, folder.string());
    ASSERT_TRUE(writer.Started());
    const std::optional<Loaded> loaded = ReadLoaded(writer);
    ASSERT_TRUE(loaded.has_value()) << "launch " << i << " did not load the record";
    ASSERT_EQ(loaded->unreadableWarnings, 0) << "launch " << i << " found an unreadable record";
    // A kill can land after a save is stored but before it is reported. With 41 reported, both 41
    // and 42 are valid, while 40 would be a lost save.
    ASSERT_TRUE(loaded->generation == reported || loaded->generation == reported + 1)
        << "launch " << i << " loaded generation " << loaded->generation << " after " << reported << " was reported";
    inFlight += loaded->generation == reported + 1 ? 1 : 0;
    // Jewels and generation rise together, so generation 7 must come with 107 jewels; a mix of two
    // saves breaks the sum.
    ASSERT_EQ(loaded->jewel, 100 + loaded->generation)
        << "launch " << i << ": record and generation from different saves";
    ASSERT_EQ(loaded->bestScore, loaded->generation) << "launch " << i;
    ASSERT_EQ(loaded->firstPlay, loaded->generation == 0 ? 1 : 0) << "launch " << i;
    // An unreported save that did land becomes the new baseline, or the next launch could seem two
    // generations ahead.
    reported = loaded->generation;
    if (i == kills) break;

    // Indexes 9, 19, 29 and so on take the long delay.
    const int delay = i % kLongRunEvery == kLongRunEvery - 1 ? longRun(random) : killDelay(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    // The kill comes before the drain, so the loop below ends once the leftover lines are read,
    // and the last one sets the reported generation.
    ASSERT_TRUE(writer.Kill()) << "the tool stopped on its own, launch " << i;
    while (const std::optional<std::string> line = writer.NextLine()) reported = std::stoi(*line);
  }

  EXPECT_FALSE(HasKeptRecord(folder / "preferences.db"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "record crash test: " << kills << " kills, " << reported << " generations saved, " << inFlight
            << " landed unreported, " << seconds << " s, seed " << seed << "\n";
  EXPECT_GT(reported, kills) << "too few saves landed to mean much";
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace emberglen
