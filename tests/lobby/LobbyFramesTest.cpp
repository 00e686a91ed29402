#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PrivateDisplay.h"

namespace emberglen {
namespace {

// The lobby in a real window on the wall clock while its song list is flung again and again: a list
// that coasts draws a new picture every frame, so nearly every frame is presented, on the display's
// period. How closely the presents keep that period is printed: it depends on the machine's drawing.
TEST(LobbyRealTime, AFlungSongListPresentsEveryFrameOnTheDisplaysPeriod) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-lobby-frames");
  const auto log = folder / "frames.jsonl";
  constexpr int kFrames = 360;
  const engine::testing::PrivateDisplay display;
  ASSERT_TRUE(display.Started()) << "no X server of the test's own could be started (Xvfb)";
  const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_lobby_frames_tool,
                                            std::vector<std::string>{log.string(), std::to_string(kFrames)});
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(log);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "no frame log at " << log;
  std::cout << "lobby frame log: " << line << "\n";
  const nlohmann::json figures = nlohmann::json::parse(line);
  const double refresh = figures.at("refresh_hz").get<double>();
  ASSERT_GT(refresh, 0.0);
  EXPECT_NEAR(figures.at("period_ms").get<double>(), 1000.0 / refresh, 1e-3);
  // From the first fling on, every frame shows the list somewhere new.
  EXPECT_GE(figures.at("intervals").get<int>(), kFrames * 2 / 3);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen
