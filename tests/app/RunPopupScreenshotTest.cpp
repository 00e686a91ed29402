#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/WindowShots.h"

namespace emberglen::app {
namespace {

using engine::testing::EmberPixels;

class RunPopupScreenshot : public engine::testing::WindowShots {};

// The run's dialogs, drawn in the real window over the board: the continue offer after a miss, the
// result after a cleared song and the pause mid-run.
TEST_F(RunPopupScreenshot, ContinueOfferResultAndPauseAreDrawnOverTheBoard) {
  const auto charts = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON";
  struct Shot {
    const char* which;
    const char* chart;
    const char* missAt;
  };
  for (const Shot& shot : {Shot{"offer", "ode_to_joy.json", "30"}, Shot{"result", "twinkle_twinkle.json", "-1"},
                           Shot{"pause", "ode_to_joy.json", "-1"}}) {
    SCOPED_TRACE(shot.which);
    const auto image = Shoot(EMBERGLEN_TOOL_result_screenshot_tool, shot.which,
                             {shot.which, (charts / shot.chart).string(), shot.missAt});
    ASSERT_GT(image.width, 0);
    // The offer's advert button, the result's double-by-advert and replay buttons, or the resume
    // button. The board itself never shows the ember at full strength.
    EXPECT_GT(EmberPixels(image), image.width * image.height / 100);
  }
}

}  // namespace
}  // namespace emberglen::app
