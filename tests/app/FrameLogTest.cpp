#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PrivateDisplay.h"

namespace emberglen::app {
namespace {

using testing::RunGame;

struct Pace {
  const char* name;
  std::optional<int> frameRate;  // none: the display's own refresh
};

class FrameLog : public ::testing::TestWithParam<Pace> {};

// Plays a run in the real window and reads the intervals between its presents from the frame log
// the game writes at exit: frames come at the pace (the one asked, or the display's refresh), not at
// whatever the machine manages, and not at a pace that drifts.
TEST_P(FrameLog, ARunInTheWindowPresentsAtItsPace) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const Pace pace = GetParam();
  const auto folder = engine::testing::MakeTempFolder("emberglen-frame-log");
  const auto log = folder / "frames.jsonl";
  const auto chart = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json";
  // A small window keeps software GL's frames well inside the period on a busy machine: what is
  // judged is the pacing, not the drawing.
  std::vector<std::string> args{"--scene", "TestSong", "--chart", chart.string(), "--autoplay", "--frames", "150",
                                "--window", "135x240", "--frame-log", log.string(), "--data-dir",
                                (folder / "data").string()};
  if (pace.frameRate) {
    args.push_back("--frame-rate");
    args.push_back(std::to_string(*pace.frameRate));
  }
  const engine::testing::PrivateDisplay display;
  ASSERT_TRUE(display.Started()) << "no X server of the test's own could be started (Xvfb)";
  ASSERT_EQ(RunGame(args), 0);
  std::ifstream in(log);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "no frame log at " << log;
  const nlohmann::json figures = nlohmann::json::parse(line);
  std::cout << "frame log: " << line << "\n";
  double period = 0.0;
  if (pace.frameRate) {
    EXPECT_EQ(figures.at("pacing"), "timer");
    period = 1000.0 / *pace.frameRate;
  } else {
    // A display that honours vsync paces the presents itself; one that does not is timed to its rate.
    EXPECT_TRUE(figures.at("pacing") == "timer" || figures.at("pacing") == "vsync") << figures.at("pacing");
    const double refresh = figures.at("refresh_hz").get<double>();
    ASSERT_GT(refresh, 0.0) << "the window knows the rate of the display it is paced to";
    period = 1000.0 / refresh;
  }
  EXPECT_NEAR(figures.at("period_ms").get<double>(), period, 1e-3);
  // The board moves every frame, so nearly every frame presents.
  EXPECT_GE(figures.at("intervals").get<int>(), 120);
  // On the grid a late frame is followed by an early one, so the mean holds the pace however busy
  // the machine; the median strays only when many frames run late, and the tail is left to it.
  EXPECT_NEAR(figures.at("mean_ms").get<double>(), period, 1.0);
  EXPECT_NEAR(figures.at("median_ms").get<double>(), period, 2.0);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Paces, FrameLog, ::testing::Values(Pace{"Asked30", 30}, Pace{"Display", std::nullopt}),
                         [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emberglen::app
