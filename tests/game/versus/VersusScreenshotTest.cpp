#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

using engine::testing::EmberPixels;

class VersusScreenshot : public engine::testing::WindowShots {};

// The match's moments in the real window, each reached on the way: the room filling, the
// count-down, play, the faster round, the result and the reward with its button.
TEST_F(VersusScreenshot, TheMatchIsShotFromTheRoomToTheReward) {
  for (const char* which : {"flow", "result"}) {
    const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_versus_screenshot_tool, {folder().string(), which});
    ASSERT_EQ(run.status, 0) << which << "\n" << run.output;
  }
  for (const char* name : {"versus-room", "versus-countdown", "versus-play", "versus-faster", "versus-result"}) {
    EXPECT_TRUE(engine::LoadImageFile(folder() / (std::string(name) + ".png")).has_value()) << name;
  }
  const auto reward = engine::LoadImageFile(folder() / "versus-reward.png");
  ASSERT_TRUE(reward.has_value());
  EXPECT_GT(EmberPixels(*reward), reward->width * reward->height / 100) << "the reward's button";
}

}  // namespace
}  // namespace emberglen
