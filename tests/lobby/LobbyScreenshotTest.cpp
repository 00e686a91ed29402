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

// The versus disc at the end of the menu row, and the selected tile's name in the header card.
constexpr Box kModeDiscs{860, 450, 1040, 580};
constexpr Box kTileName{230, 250, 700, 310};

// Share of the box's pixels that match, so a window the desktop shrank to fit its screen (the test
// display is exactly 1080 x 1920) measures the same.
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

// The ember face of the mode buttons at full strength.
bool Ember(const uint8_t* p) { return p[0] >= 235 && p[1] >= 120 && p[1] <= 165 && p[2] >= 40 && p[2] <= 95; }
// The gold of the tile name.
bool Gold(const uint8_t* p) { return p[0] >= 225 && p[1] >= 185 && p[2] >= 90 && p[2] <= 150; }

class LobbyScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
    folder_ = engine::testing::MakeTempFolder("emberglen-lobby-shots");
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  engine::ImageData Shoot(const std::string& scenario) {
    const auto png = folder_ / (scenario + ".png");
    const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_lobby_screenshot_tool,
                                              std::vector<std::string>{png.string(), "1080", "1920", "en", scenario});
    EXPECT_EQ(run.status, 0) << run.output;
    auto image = engine::LoadImageFile(png);
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::ImageData{});
  }

  std::filesystem::path folder_;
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
