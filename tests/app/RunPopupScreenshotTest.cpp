#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/png/PngCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

// Pixels of the primary button colour (ember orange), which the board itself never shows at
// full strength.
int EmberPixels(const engine::ImageData& image) {
  int count = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    if (p[0] >= 235 && p[1] >= 115 && p[1] <= 160 && p[2] <= 90) ++count;
  }
  return count;
}

// The run's dialogs, drawn in the real window over the board: the continue offer after a miss, the
// result after a cleared song and the pause mid-run.
TEST(RunPopupScreenshot, ContinueOfferResultAndPauseAreDrawnOverTheBoard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-popup-shots");
  const auto charts = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON";
  struct Shot {
    const char* which;
    const char* chart;
    const char* missAt;
  };
  for (const Shot& shot : {Shot{"offer", "ode_to_joy.json", "30"}, Shot{"result", "twinkle_twinkle.json", "-1"},
                           Shot{"pause", "ode_to_joy.json", "-1"}}) {
    SCOPED_TRACE(shot.which);
    const auto png = folder / (std::string(shot.which) + ".png");
    const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_result_screenshot_tool,
                                              {png.string(), shot.which, (charts / shot.chart).string(), shot.missAt});
    ASSERT_EQ(run.status, 0);
    const auto image = engine::LoadImageFile(png);
    ASSERT_TRUE(image.has_value());
    // The offer's advert button, the result's double-by-advert and replay buttons, or the resume
    // button.
    EXPECT_GT(EmberPixels(*image), image->width * image->height / 100);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
