/*
 * Starts the writer tool on one store again and again, kills it after a random delay and reopens
 * the store to see which generation it holds. Three numbers meet in a round: the generation the
 * writer read at start, the last one it printed, and the one found after the kill. The one found
 * is what the next writer must start from, so the rounds build on the same file. Torn and lost
 * rounds are counted and judged after the loop, while an unreadable store ends the loop at once.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/GenerationBatch.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/engine/prefs/WarningRecorder.h"
#include "tests/support/ChildProcess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::GenerationBatch;

constexpr int kIterations = 60;
constexpr int kLongIterations = 1000;
// Most kills come within a save or two of start-up; every tenth run lasts long enough for the
// writer's own WAL checkpoints, which the test's reopening otherwise always does first.
constexpr int kMaxKillDelayMicros = 5000;
// With 10, iterations 9, 19, 29 and so on are the long ones, which makes 6 of the default 60.
constexpr int kLongRunEvery = 10;
constexpr int kMaxLongRunMicros = 600000;

// The next generation the writer printed, or none once it is gone.
std::optional<int> NextGeneration(testing::ChildProcess& writer) {
  const std::optional<std::string> line = writer.NextLine();
  if (!line) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(line->data(), line->data() + line->size(), value);
  // The whole line must be a number: "12x" parses as 12 but leaves end short of the line's end, so
  // it counts as no generation.
  if (error != std::errc() || end != line->data() + line->size()) return std::nullopt;
  return value;
}

bool HasKeptFile(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(PreferencesKill, SaveKilledAtAnyInstantLeavesOneWholeCommittedGeneration) {
  const char* longTests = std::getenv("EMBERGLEN_LONG_TESTS");
  const int iterations = longTests && std::string(longTests) == "1" ? kLongIterations : kIterations;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicros);
  std::uniform_int_distribution<int> longRun(0, kMaxLongRunMicros);
  SCOPED_TRACE("seed " + std::to_string(seed));

  test::TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const fs::path store = dir.Path() / "preferences.db";
  int stored = 0;
  int torn = 0;
  int unreadable = 0;
  int lost = 0;
  int inFlight = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int i = 0; i < iterations; ++i) {
    testing::ChildProcess writer(EMBERGLEN_TOOL_prefs_writer_tool, store.string());
    ASSERT_TRUE(writer.Started());
    // The writer prints this line before its first save. Waiting for it means the delay below runs
    // from an opened store, not from the launch of the process.
    const std::optional<int> start = NextGeneration(writer);
    ASSERT_TRUE(start.has_value()) << "writer did not open the store, iteration " << i;
    ASSERT_EQ(*start, stored) << "writer saw another store than the test, iteration " << i;
    const int delay = i % kLongRunEvery == kLongRunEvery - 1 ? longRun(random) : killDelay(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ASSERT_TRUE(writer.Kill()) << "writer stopped on its own, iteration " << i;
    // Lines printed before the kill may still be waiting to be read, so they are drained only now.
    // If there are none, no save was reported and the start value stands.
    int committed = *start;
    while (const std::optional<int> line = NextGeneration(writer)) {
      committed = *line;
    }

    test::WarningRecorder warnings;
    const Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
    if (!warnings.Lines().empty() || HasKeptFile(dir.Path())) {
      ++unreadable;
      ADD_FAILURE() << "iteration " << i << ": "
                    << (warnings.Lines().empty() ? "store moved aside" : warnings.Lines()[0]);
      // With the store moved aside the next writer would begin on a fresh one, and later rounds
      // would say nothing about this failure.
      break;
    }
    const int generation = prefs.GetInt(GenerationBatch::kGenerationKey);
    if (!GenerationBatch::IsWhole(prefs)) {
      ++torn;
    }
    // The save under way when the kill came may have landed before it could be printed.
    if (generation == committed + 1) {
      // If 41 was printed last and the kill came during the save of 42, the store may hold 41 or
      // 42. Finding 40 counts as lost.
      ++inFlight;
    } else if (generation != committed) {
      ++lost;
    }
    // Taken from the store and not from the printed lines, so a save that landed unreported does
    // not fail the start check of the next round.
    stored = generation;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "kill test: " << iterations << " kills, " << stored << " generations committed, "
            << inFlight << " landed unreported, torn " << torn << ", lost " << lost
            << ", unreadable " << unreadable << ", " << seconds << " s, seed " << seed << "\n";
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(unreadable, 0);
  // Without this, a run whose kills all came before the first save would pass with three zero
  // counts and prove nothing.
  EXPECT_GT(stored, 0) << "no save landed before a kill";
}

}  // namespace
}  // namespace engine
