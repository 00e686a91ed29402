/*
 * Plays whole Versus matches inside the test process through RunPlayCommand and checks the JSON
 * line each one prints. Play turns a seed, a data folder and an optional miss into one command run
 * and hands back the parsed line. The data folder carries the player's record from run to run, so
 * matches sharing a folder build on each other and matches in separate folders start afresh.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/PlayCommand.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

class VersusPlayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("emberglen-versus-play");
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder_);
  }

  // Without missAt the bot never misses. A failed run marks the test as failed but still returns,
  // with a null value when nothing was printed, because parsing an empty text would throw.
  nlohmann::json Play(uint64_t seed, const std::filesystem::path& data, std::optional<int> missAt = {}) {
    CommandLine options;
    options.command = "play";
    options.headless = options.autoplay = true;
    options.mode = "Versus";
    options.missAt = missAt;
    options.seed = seed;
    options.dataDir = data;
    std::ostringstream out, err;
    EXPECT_EQ(RunPlayCommand(options, out, err), 0) << err.str();
    return out.str().empty() ? nlohmann::json{} : nlohmann::json::parse(out.str());
  }

  std::filesystem::path folder_;
};

// Only first and last place move the score: first on Normal reads column 1 and gives 3, last on
// Easy gives -3, second and third give 0. A name other than Easy or Normal uses the third column.
int TierPoints(int place, const std::string& difficulty) {
  const int column = difficulty == "Easy" ? 0 : difficulty == "Normal" ? 1 : 2;
  constexpr std::array kFirst{2, 3, 4};
  constexpr std::array kLast{-3, -2, -1};
  if (place == 1) return kFirst[static_cast<size_t>(column)];
  if (place == 4) return kLast[static_cast<size_t>(column)];
  return 0;
}

// Twenty matches in a row on one record: every one gives a place with its jewels, and the tier
// score (and with it the songs' difficulty) follows the table. Every other match the bot misses.
TEST_F(VersusPlayCommand, TwentySeededMatchesGivePlacesAndMoveTheTierScoreByTheTable) {
  // Mirrors the record's score, which starts at 0 in a new folder and never drops below it: last
  // on Easy at score 2 gives max(0, 2 - 3) = 0.
  int tierScore = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const nlohmann::json line = Play(seed, folder_ / "record", seed % 2 == 0 ? std::optional(6) : std::nullopt);
    ASSERT_TRUE(line.contains("place"));
    const int place = line["place"];
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 4);
    EXPECT_EQ(line["tierScoreBefore"], tierScore);
    tierScore = std::max(0, tierScore + TierPoints(place, line["difficulty"]));
    EXPECT_EQ(line["tierScoreAfter"], tierScore);
    constexpr std::array kPlaceJewels{20, 10, 5, 3};
    EXPECT_EQ(line["jewelsPaid"], kPlaceJewels[static_cast<size_t>(place - 1)]);
    int mine = 0;
    for (const nlohmann::json& slot : line["slots"]) mine += slot["mine"].get<bool>() ? 1 : 0;
    EXPECT_EQ(mine, 1);
  }
}

TEST_F(VersusPlayCommand, TheSameSeedPlaysTheSameMatch) {
  // Each run gets its own folder, since a match played on the first one's record would start from
  // another tier score and print a different line.
  const nlohmann::json first = Play(7, folder_ / "a", 10);
  const nlohmann::json second = Play(7, folder_ / "b", 10);
  EXPECT_EQ(first.dump(), second.dump());
  const nlohmann::json clean = Play(7, folder_ / "c");
  EXPECT_EQ(clean["place"], 1) << "the bot that never misses outlasts everyone";
  for (const nlohmann::json& slot : clean["slots"]) EXPECT_TRUE(slot["mine"].get<bool>() || slot["out"].get<bool>());
}

}  // namespace
}  // namespace emberglen::app
