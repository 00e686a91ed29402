#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// A pixel box of a 1080 x 1920 window, top-left origin.
struct Box {
  int left, top, right, bottom;
};

// The closed box's body; the first row of reward slots with three boxes; the claim button.
constexpr Box kClosedBody{400, 990, 680, 1160};
constexpr Box kSlotRow{290, 1075, 790, 1245};
constexpr Box kClaim{320, 1470, 760, 1580};

float Share(const engine::ImageData& image, Box box, bool (*match)(const uint8_t*)) {
  const float scale = static_cast<float>(image.width) / 1080.f;
  const int left = static_cast<int>(box.left * scale), right = static_cast<int>(box.right * scale);
  const int top = static_cast<int>(box.top * scale), bottom = static_cast<int>(box.bottom * scale);
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += match(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]);
  }
  return static_cast<float>(count) / static_cast<float>((right - left) * (bottom - top));
}

// The box's red side.
bool BoxRed(const uint8_t* p) { return p[0] >= 160 && p[0] <= 205 && p[1] <= 75 && p[2] >= 40 && p[2] <= 85; }
// The dark chip behind each reward.
bool Chip(const uint8_t* p) { return p[0] <= 35 && p[1] <= 32 && p[2] >= 35 && p[2] <= 60; }
// The ember face of the main button.
bool Ember(const uint8_t* p) { return p[0] >= 235 && p[1] >= 120 && p[1] <= 165 && p[2] >= 40 && p[2] <= 95; }

class PresentBoxScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
    folder_ = engine::testing::MakeTempFolder("emberglen-presentbox-shots");
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  engine::ImageData Shoot(const std::string& state) {
    const auto png = folder_ / (state + ".png");
    const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_presentbox_screenshot_tool,
                                              std::vector<std::string>{png.string(), "1080", "1920", "3", state});
    EXPECT_EQ(run.status, 0) << run.output;
    auto image = engine::LoadImageFile(png);
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::ImageData{});
  }

  std::filesystem::path folder_;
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
