#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

using engine::testing::Share;
using Box = engine::testing::WindowBox;

// The versus disc at the end of the menu row, and the selected tile's name in the header card.
constexpr Box kModeDiscs{860, 450, 1040, 580};
constexpr Box kTileName{230, 250, 700, 310};

// The ember face of the mode buttons at full strength.
bool Ember(const uint8_t* p) { return p[0] >= 235 && p[1] >= 120 && p[1] <= 165 && p[2] >= 40 && p[2] <= 95; }
// The gold of the tile name.
bool Gold(const uint8_t* p) { return p[0] >= 225 && p[1] >= 185 && p[2] >= 90 && p[2] <= 150; }

class LobbyScreenshot : public engine::testing::WindowShots {
 protected:
  engine::ImageData Shoot(const std::string& scenario) {
    return WindowShots::Shoot(EMBERGLEN_TOOL_lobby_screenshot_tool, scenario, {"1080", "1920", "en", scenario});
  }
};

TEST_F(LobbyScreenshot, ReturningPlayerSeesTheWholeLobbyAndTheFirstLaunchItsTileChoiceOverIt) {
  const engine::ImageData lobby = Shoot("returning");
  ASSERT_GT(lobby.width, 0);
  EXPECT_NEAR(static_cast<float>(lobby.height) / static_cast<float>(lobby.width), 1920.f / 1080.f, 0.01f);
  EXPECT_GT(Share(lobby, kModeDiscs, Ember), 0.35f) << "the versus disc drawn in full";
  EXPECT_GT(Share(lobby, kTileName, Gold), 0.03f) << "the selected tile's name";

  const engine::ImageData first = Shoot("first");
  ASSERT_GT(first.width, 0);
  EXPECT_LT(Share(first, kModeDiscs, Ember), 0.02f) << "the tile choice dims the lobby";
}

}  // namespace
}  // namespace emberglen
