/*
 * Runs the play command in-process without a window and checks the JSON line it prints, its exit
 * code and its error text. The Play helper builds the options, runs the command and parses the
 * output; all runs within a test share one data folder, so the saved record carries over between
 * them. Exit code 0 means that the run took place, even if it ended in a game over, and 2 that the
 * chart could not be played. One suite plays each shipped chart, and the other tests cover boxes,
 * misses and the speed challenge.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

// The line stays null when the command prints nothing, which is how a run that never started is
// told apart.
struct PlayResult {
  int exitCode = -1;
  nlohmann::json line;
  std::string errors;
};

class PlayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("emberglen-play");
    // This switch is static, so TearDown must turn it back on for the tests that follow in the
    // process.
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder_);
  }

  PlayResult Play(const std::filesystem::path& chart, const std::string& mode, std::optional<int> missAt = {},
                  uint64_t seed = 5) {
    // The options are filled in directly, so ParseCommandLine's checks of which options fit
    // together play no part here.
    CommandLine options;
    options.command = "play";
    options.headless = options.autoplay = true;
    options.chart = chart;
    options.mode = mode;
    options.missAt = missAt;
    options.seed = seed;
    options.dataDir = folder_ / "data";
    std::ostringstream out, err;
    PlayResult result;
    result.exitCode = RunPlayCommand(options, out, err);
    result.errors = err.str();
    // The whole output is parsed as one document, so a second line after the result would make the
    // parse throw.
    if (!out.str().empty()) result.line = nlohmann::json::parse(out.str());
    return result;
  }

  std::filesystem::path folder_;
};

std::vector<std::filesystem::path> ShippedCharts() {
  std::vector<std::filesystem::path> charts;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON")) {
    if (entry.path().extension() == ".json") charts.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the order of the cases stable and makes front()
  // the same chart on each machine.
  std::sort(charts.begin(), charts.end());
  return charts;
}

// One case per shipped chart, so that a chart the bot cannot clear is named by its case.
class ShippedChart : public PlayCommand, public ::testing::WithParamInterface<std::filesystem::path> {};

TEST_P(ShippedChart, ClearsInBothModes) {
  const std::filesystem::path& chart = GetParam();
  // Each tuple gives the mode, the tier of a full clear and the expected play count. Crown expects
  // 2 because it runs second on the record Star has just saved, so the order matters.
  for (const auto& [mode, tier, plays] : {std::tuple{"Star", 3, 1}, std::tuple{"Crown", 6, 2}}) {
    const PlayResult r = Play(chart, mode);
    ASSERT_EQ(r.exitCode, 0) << mode << ": " << r.errors;
    EXPECT_EQ(r.line["result"], "clear") << mode;
    EXPECT_EQ(r.line["mode"], mode);
    EXPECT_EQ(r.line["tier"], tier) << mode;
    EXPECT_EQ(r.line["songPlayCount"], plays);
    EXPECT_EQ(r.line["restartCount"], 0);
    EXPECT_GT(r.line["score"].get<int>(), 0);
    EXPECT_GT(r.line["frames"].get<int>(), 0);
  }
}

// The charts come from a folder scan, so a new one becomes a case by itself. gtest takes only
// letters, digits and underscores in a case name, and each name once, which binds the chart file
// names too.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedChart, ::testing::ValuesIn(ShippedCharts()),
                         [](const auto& info) { return info.param.stem().string(); });

// With the shipped drop table this seed's Crown run drops boxes; the command opens and claims them
// through the popup's buttons and lists what each held.
TEST_F(PlayCommand, ACrownRunsPresentBoxesAreClaimedAndListed) {
  const PlayResult r = Play(std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json", "Crown", {}, 1);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.line["result"], "clear");
  const int boxes = r.line["presentBoxes"].get<int>();
  // Without at least one box the loop below would check nothing and still pass.
  ASSERT_GT(boxes, 0);
  ASSERT_EQ(r.line["presentRewards"].size(), static_cast<size_t>(boxes));
  for (const auto& reward : r.line["presentRewards"]) {
    const std::string type = reward["type"];
    EXPECT_TRUE(type == "Jewel" || type == "TilePiece" || type == "TileCustomItem") << reward.dump();
    EXPECT_GT(reward["amount"].get<int>(), 0) << reward.dump();
    // Comparing the two conditions tests both directions: a Jewel must have a negative extraID,
    // and the other types must not.
    EXPECT_EQ(reward["extraID"].get<int>() < 0, type == "Jewel") << reward.dump();
  }
}

TEST_F(PlayCommand, AMissedRowEndsTheRunInAGameOver) {
  const PlayResult r = Play(ShippedCharts().front(), "Star", 12);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.line["result"], "gameover");
  // Tier 3 is what a full Star clear gives, so a run cut short at row 12 must stay below it.
  EXPECT_LT(r.line["tier"].get<int>(), 3);
}

// The speed challenge over the shipped Hard songs: three songs, then a miss a few chords into the
// fourth; the best and the play count land in the saved record.
TEST_F(PlayCommand, ASpeedRunPlaysThreeSongsAndKeepsItsBest) {
  // No chart is given, since this mode chooses its own songs.
  const PlayResult r = Play({}, "Speed", {}, 3);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.line["result"], "gameover");
  EXPECT_EQ(r.line["songsCompleted"], 3);
  const float score = r.line["score"].get<float>();
  // The whole part of the score counts finished songs and the fraction is progress in the next, so
  // three songs and a few chords lie between 3 and 4.
  EXPECT_GT(score, 3.f);
  EXPECT_LT(score, 4.f);
  // The reward grows by two per tier from a base of two: tier 3 would give 2 * 3 + 2 = 8 jewels.
  EXPECT_EQ(r.line["jewels"].get<int>(), 2 * r.line["tier"].get<int>() + 2);

  engine::EngineOptions saved;
  saved.platform.dataFolder = folder_ / "data";
  // A new engine on the same data folder reads the record back from disk, so the checks below
  // cover what was saved, not what the command still held in memory. The path must match the one
  // Play uses.
  engine::Engine reopened(std::make_unique<engine::HeadlessBackend>(), saved);
  const PlayerDataManager& record = *PlayerDataManager::Instance();
  EXPECT_NEAR(record.GetSpeedChallengeScore(), score, 0.005f);
  EXPECT_EQ(record.GetSpeedChallengePlayCount(), 1);
}

TEST_F(PlayCommand, ASpeedRunMissedAtRowTwelveScoresBelowOneSong) {
  // The miss comes at row 12 of the first song, so no song is finished and only a fraction is
  // scored, while the jewel formula stays the same.
  const PlayResult r = Play({}, "Speed", 12, 3);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.line["songsCompleted"], 0);
  EXPECT_LT(r.line["score"].get<float>(), 1.f);
  EXPECT_EQ(r.line["jewels"].get<int>(), 2 * r.line["tier"].get<int>() + 2);
}

TEST_F(PlayCommand, ABadChartExitsWithTwoAndSaysWhy) {
  const auto broken = folder_ / "broken.json";
  // This is well-formed JSON, so the refusal comes from what the chart lacks, not from a syntax
  // error.
  std::ofstream(broken) << R"({"tracks": []})";
  const PlayResult r = Play(broken, "Star");
  EXPECT_EQ(r.exitCode, 2);
  // The message must name the file, so that the player can tell which chart was refused.
  EXPECT_NE(r.errors.find("broken.json"), std::string::npos) << r.errors;
  EXPECT_TRUE(r.line.is_null()) << "no result line for a run that never started";
}

}  // namespace
}  // namespace emberglen::app
