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

}  // namespace
}  // namespace emberglen::app
