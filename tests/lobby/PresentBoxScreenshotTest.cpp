#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

using engine::testing::Share;
using Box = engine::testing::WindowBox;

// The closed box's body; the first row of reward slots with three boxes; the claim button.
constexpr Box kClosedBody{400, 990, 680, 1160};
constexpr Box kSlotRow{290, 1075, 790, 1245};
constexpr Box kClaim{320, 1470, 760, 1580};

// The box's red side.
bool BoxRed(const uint8_t* p) { return p[0] >= 160 && p[0] <= 205 && p[1] <= 75 && p[2] >= 40 && p[2] <= 85; }
// The dark chip behind each reward.
bool Chip(const uint8_t* p) { return p[0] <= 35 && p[1] <= 32 && p[2] >= 35 && p[2] <= 60; }
// The ember face of the main button.
bool Ember(const uint8_t* p) { return p[0] >= 235 && p[1] >= 120 && p[1] <= 165 && p[2] >= 40 && p[2] <= 95; }

class PresentBoxScreenshot : public engine::testing::WindowShots {
 protected:
  engine::ImageData Shoot(const std::string& state) {
    return WindowShots::Shoot(EMBERGLEN_TOOL_presentbox_screenshot_tool, state, {"1080", "1920", "3", state});
  }
};

TEST_F(PresentBoxScreenshot, TheClosedBoxWaitsAloneAndTheOpenedOneShowsItsRewardsAndTheClaim) {
  const engine::ImageData closed = Shoot("closed");
  ASSERT_GT(closed.width, 0);
  EXPECT_GT(Share(closed, kClosedBody, BoxRed), 0.5f) << "the closed box, large";
  EXPECT_LT(Share(closed, kClaim, Ember), 0.02f) << "no claim before the opening";

  const engine::ImageData opened = Shoot("opened");
  ASSERT_GT(opened.width, 0);
  EXPECT_LT(Share(opened, kClosedBody, BoxRed), 0.05f) << "the closed box gone";
  EXPECT_GT(Share(opened, kSlotRow, Chip), 0.25f) << "three reward slots";
  EXPECT_GT(Share(opened, kClaim, Ember), 0.5f) << "the claim button";
}

}  // namespace
}  // namespace emberglen
