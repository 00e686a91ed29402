#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

using testing::RunGame;

// Plays a run in the real window on the timer's pace and reads the intervals between its presents
// from the frame log the game writes at exit: frames come at the pace, not at whatever the machine
// manages, and not at a pace that drifts.
TEST(FrameLog, ARunInTheWindowPresentsAtItsPace) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-frame-log");
  const auto log = folder / "frames.jsonl";
  const auto chart = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json";
  constexpr int kRate = 30;
  ASSERT_EQ(RunGame({"--scene", "TestSong", "--chart", chart.string(), "--autoplay", "--frames", "150",
                     "--frame-rate", std::to_string(kRate), "--frame-log", log.string(), "--data-dir",
                     (folder / "data").string()}),
            0);
  std::ifstream in(log);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "no frame log at " << log;
  const nlohmann::json figures = nlohmann::json::parse(line);
  std::cout << "frame log: " << line << "\n";
  EXPECT_EQ(figures.at("pacing"), "timer");
  const double period = 1000.0 / kRate;
  EXPECT_NEAR(figures.at("period_ms").get<double>(), period, 1e-3);
  // The board moves every frame, so nearly every frame presents.
  EXPECT_GE(figures.at("intervals").get<int>(), 120);
  // On the grid a late frame is followed by an early one, so the mean holds the pace however busy
  // the machine; the median strays only when many frames run late, and the tail is left to it.
  EXPECT_NEAR(figures.at("mean_ms").get<double>(), period, 1.0);
  EXPECT_NEAR(figures.at("median_ms").get<double>(), period, 2.0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
