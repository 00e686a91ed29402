/*
 * Checks that practice runs, one by the bot without a window and one of the chart scene in a
 * window, leave the stored preferences file byte for byte as it was. The fixture first runs the
 * game for 20 headless frames so that a store exists, and keeps its bytes. Each test then starts
 * the game again on the same data folder and compares the file with that snapshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;
using testing::RunGame;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder whose record an ordinary start of the game has stored, and a chart to practise.
class PracticeSession : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("emberglen-practice");
    data_ = folder_ / "data";
    ASSERT_EQ(RunGame({"--headless", "--frames", "20", "--data-dir", data_.string()}), 0);
    store_ = data_ / "preferences.db";
    before_ = Bytes(store_);
    // A file that cannot be opened also reads as empty, so without this check a store that was
    // never written would match itself later and the tests would prove nothing.
    ASSERT_FALSE(before_.empty()) << "no record was stored";
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string Chart() { return (fs::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json").string(); }

  fs::path folder_;
  fs::path data_;
  fs::path store_;
  std::string before_;
};

TEST_F(PracticeSession, ABotRunToItsResultLeavesTheStoreAsItWas) {
  ASSERT_EQ(RunGame({"play", "--headless", "--autoplay", "--mode", "Star", "--chart", Chart(), "--data-dir", data_.string()}), 0)
      << "the run reached its end";
  EXPECT_TRUE(Bytes(store_) == before_);
}

// Quitting mid-run, which saves progress for an ordinary run.
TEST_F(PracticeSession, TheChartSceneInTheWindowLeavesTheStoreAsItWas) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  ASSERT_EQ(RunGame({"--scene", "TestSong", "--chart", Chart(), "--autoplay", "--fixed-step", "--frames", "300",
                     "--data-dir", data_.string()}),
            0);
  EXPECT_TRUE(Bytes(store_) == before_);
}

}  // namespace
}  // namespace emberglen::app
