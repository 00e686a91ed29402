/*
 * Starts the launch tool twice as a child process and checks the JSON steps it prints. Both starts
 * share one data folder, which carries the player's record from the first to the second, while the
 * assets folder handed to each start sets the version it sees. Start files the printed steps by
 * name, and the test looks them up with at(), which throws if a step was never reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped assets as the previous version shipped them: the same files, an older version record.
fs::path PreviousVersionAssets(const fs::path& folder, const std::string& version) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(EMBERGLEN_ASSETS_DIR)) {
    // The version record must not be linked: writing the older version below would then go through
    // the link and overwrite the shipped file.
    if (entry.path().filename() == "config.json.android") continue;
    // Only top-level entries are linked; a linked folder brings its contents with it. On POSIX
    // this call serves plain files as well as folders.
    fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  std::ofstream(folder / "config.json.android") << json{{"AppVersion", version}}.dump();
  return folder;
}

// The songs that came with `version`, highest id first.
std::vector<int> SongsOfVersion(const std::string& version) {
  std::ifstream in(fs::path(EMBERGLEN_ASSETS_DIR) / "Sheets" / "SongSheet.json");
  const json sheet = json::parse(in);
  std::vector<int> ids;
  for (const json& row : sheet["dataArray"]) {
    if (row["updateversion"] == version) ids.push_back(row["id"].get<int>());
  }
  // Sorting ascending through reverse iterators leaves the vector descending: 3, 9, 5 becomes 9,
  // 5, 3.
  std::sort(ids.rbegin(), ids.rend());
  return ids;
}

// The raw output is kept beside the parsed steps so that a failed start can show what the tool
// printed.
struct Launch {
  int status = -1;
  std::string output;
  std::map<std::string, json> steps;
};

Launch Start(const fs::path& data, const fs::path& assets, const std::string& date, const std::string& kind) {
  const engine::testing::ToolRun run =
      engine::testing::RunTool(EMBERGLEN_TOOL_launch_tool, {data.string(), assets.string(), date, kind});
  Launch launch{run.status, run.output, {}};
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON yields a discarded value, which is no object,
    // so ordinary log lines among the steps are skipped.
    const json step = json::parse(line, nullptr, false);
    // A later step of the same name replaces the earlier one, so the return to the lobby needs its
    // own name, "lobbyAgain".
    if (step.is_object()) launch.steps[step["step"].get<std::string>()] = step;
  }
  return launch;
}

class FirstLaunch : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = engine::testing::MakeTempFolder("emberglen-first-launch"); }
  // remove_all deletes symbolic links without following them, so the shipped assets linked into
  // this folder stay in place.
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// A first start of version 1.1.0 is led by the tutorial into its first run and back to the lobby;
// the next day version 1.2.0 starts on the same record and announces the songs it added.
TEST_F(FirstLaunch, TutorialLeadsToTheFirstRunAndTheNextVersionAnnouncesItsSongs) {
  const fs::path data = folder_ / "data";
  const Launch first = Start(data, PreviousVersionAssets(folder_ / "assets-1.1.0", "1.1.0"), "2026-12-23", "first");
  ASSERT_EQ(first.status, 0) << first.output;

  const json& lobby = first.steps.at("lobby");
  // The whole list is compared, so any further popup in the lobby fails the test as well.
  EXPECT_EQ(lobby["popups"], json::array({"PopupTutorialTileSelect"})) << "only the tile choice opens";

  const json& blocker = first.steps.at("blocker");
  EXPECT_EQ(blocker["popups"], json::array({"PopupTutorialBloker"})) << "the choice closed, the pointer opened";
  // Index 1 is the second tile offered, so a choice that simply fell back to the first would be
  // caught.
  EXPECT_EQ(blocker["selectedTile"], lobby["offeredTiles"][1]) << "the tapped tile is the one selected";
  EXPECT_EQ(blocker["firstSong"], 0);
  // Axis 0 and axis 1 are compared separately, each to within 1.
  for (int axis : {0, 1}) {
    EXPECT_NEAR(blocker["window"][axis].get<float>(), blocker["playButton"][axis].get<float>(), 1.f)
        << "the window sits on the first song's play button";
  }

  const json& game = first.steps.at("game");
  EXPECT_TRUE(game["tutorialLoading"].get<bool>());
  EXPECT_FALSE(game["defaultLoading"].get<bool>());
  EXPECT_EQ(game["startTiles"], json::array({"Star"})) << "a first-time player gets only the Star tempo";
  EXPECT_EQ(game["song"], 0);

  const json& result = first.steps.at("result");
  EXPECT_TRUE(result["ended"].get<bool>());
  EXPECT_EQ(result["tier"], 3) << "the bot plays the Star run through";
  EXPECT_EQ(result["runs"], 1);
  EXPECT_EQ(result["popups"].back(), "PopupGameResult");

  const json& back = first.steps.at("lobbyAgain");
  // These popups belong to the tutorial's start or to a version change, so none may be open after
  // the first run.
  for (const char* popup : {"PopupShowUpdatedSongs", "PopupTutorialTileSelect", "PopupTutorialBloker"}) {
    EXPECT_EQ(std::count(back["popups"].begin(), back["popups"].end(), popup), 0) << popup;
  }

  // Same data folder, but the shipped assets and the next day's date: the record is old while the
  // version is new.
  const Launch next = Start(data, EMBERGLEN_ASSETS_DIR, "2026-12-24", "returning");
  ASSERT_EQ(next.status, 0) << next.output;
  const json& again = next.steps.at("lobby");
  EXPECT_FALSE(again["firstPlay"].get<bool>());
  ASSERT_FALSE(again["popups"].empty());
  // The list's last entry is the popup the player meets first.
  EXPECT_EQ(again["popups"].back(), "PopupShowUpdatedSongs") << "met first";
  const std::vector<int> added = SongsOfVersion("1.2.0");
  // Guards the begin() + 3 below, which would run past the end if the version had fewer than three
  // songs.
  ASSERT_GE(added.size(), 3u);
  EXPECT_EQ(again["updatedSongs"], json(std::vector<int>(added.begin(), added.begin() + 3)))
      << "the newest of the version's songs, one card each";
}

}  // namespace
}  // namespace emberglen::app
