/*
 * Starts the game on asset folders with unusable tables and expects it to exit with code 1. Each
 * test builds such a folder under a temporary root and hands it over through EMBERGLEN_ASSETS. The
 * log in the data folder is then read, since the exit code alone would not tell which table
 * stopped the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/GameProcessWithEnvironment.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without its required tables the game stops before the first scene, naming the table, instead
// of running into an empty wheel or chart later.
TEST(StartupData, MissingRequiredTableStopsTheGameWithOne) {
  const fs::path root = engine::testing::MakeTempFolder("emberglen-startup-data");
  fs::create_directories(root / "assets" / "Sheets");
  // InstrumentSheet is left out and DailySpinSheet parses but holds a string for its array, so one
  // start meets an absent and a malformed table. Both must be logged: checking may not end at the
  // first.
  std::ofstream(root / "assets" / "Sheets" / "DailySpinSheet.json") << R"({"dataArray": "none"})";
  const int code =
      testing::RunGameWithEnvironment({"--headless", "--frames", "3", "--data-dir", (root / "data").string()},
                                      {{"EMBERGLEN_ASSETS", (root / "assets").string()}});
  EXPECT_EQ(code, 1);
  const std::string log = ReadAll(root / "data" / "emberglen.log");
  EXPECT_NE(log.find("Sheets/InstrumentSheet: missing"), std::string::npos) << log;
  EXPECT_NE(log.find("Sheets/DailySpinSheet: not a table: dataArray is not an array"), std::string::npos) << log;
  fs::remove_all(root);
}

// The shipped content with a song table whose every row is damaged: an empty lobby is refused.
TEST(StartupData, ASongTableWithoutOneReadableRowStopsTheGame) {
  const fs::path root = engine::testing::MakeTempFolder("emberglen-startup-songs");
  const fs::path shipped = EMBERGLEN_ASSETS_DIR;
  fs::create_directories(root / "assets" / "Sheets");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    // Sheets has to be a real folder here, because through a link to it the SongSheet.json written
    // below would land in the shipped assets.
    if (entry.path().filename() != "Sheets") fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(shipped / "Sheets")) {
    if (entry.path().filename() != "SongSheet.json") {
      fs::create_symlink(entry.path(), root / "assets" / "Sheets" / entry.path().filename());
    }
  }
  // The array itself is well formed, so the refusal has to come from reading the rows: one has
  // text as its id, the other nothing but an id.
  std::ofstream(root / "assets" / "Sheets" / "SongSheet.json") << R"({"dataArray": [{"id": "one"}, {"id": 1}]})";
  const int code =
      testing::RunGameWithEnvironment({"--headless", "--frames", "3", "--data-dir", (root / "data").string()},
                                      {{"EMBERGLEN_ASSETS", (root / "assets").string()}});
  EXPECT_EQ(code, 1);
  const std::string log = ReadAll(root / "data" / "emberglen.log");
  EXPECT_NE(log.find("Sheets/SongSheet: no song row could be read"), std::string::npos) << log;
  fs::remove_all(root);
}

}  // namespace
}  // namespace emberglen::app
