/*
 * Runs the chooser's screenshot tool as a child process and judges the PNGs it leaves. Each must
 * load and keep the proportions of the window asked for; then chosen pairs are compared by the
 * share of list pixels that changed, which must exceed a minimum. The comparison indexes both
 * images with the first one's width, so equal widths are asserted before it runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// The chooser's list area in pixels of a 1080 x 1920 window, top-left origin.
constexpr int kListLeft = 60, kListTop = 560, kListRight = 1020, kListBottom = 1640;

// Share of the list area's pixels that differ clearly between two shots of the same size, measured
// the same in a window the desktop shrank to fit its screen.
float ListDifference(const engine::ImageData& a, const engine::ImageData& b) {
  // A window shrunk to 540 pixels wide gives 0.5, so the area becomes x 30 to 510 and y 280 to
  // 820.
  const float scale = static_cast<float>(a.width) / 1080.f;
  const int left = static_cast<int>(kListLeft * scale), right = static_cast<int>(kListRight * scale);
  const int top = static_cast<int>(kListTop * scale), bottom = static_cast<int>(kListBottom * scale);
  int differing = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const size_t at = (static_cast<size_t>(y) * a.width + x) * 4;
      int distance = 0;
      // Alpha is left out; the three colour differences add up to at most 765, and a pixel counts
      // once they pass 60.
      for (int c = 0; c < 3; ++c) distance += std::abs(a.rgba[at + c] - b.rgba[at + c]);
      differing += distance > 60;
    }
  }
  return static_cast<float>(differing) / static_cast<float>((right - left) * (bottom - top));
}

TEST(ChooserScreenshot, TheToolShootsBothTabsThePromptTheBuyPopupAndTheNewTile) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-chooser-shots");
  const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_chooser_screenshot_tool,
                                            std::vector<std::string>{folder.string(), "1080", "1920", "en"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<engine::ImageData> shots;
  for (const char* name : {"chooser-tiles", "chooser-designs", "chooser-prompt", "chooser-buy", "chooser-get"}) {
    auto image = engine::LoadImageFile(folder / (std::string(name) + ".png"));
    ASSERT_TRUE(image.has_value()) << name;
    ASSERT_GT(image->width, 0) << name;
    // Only the proportions are checked against 1080 by 1920, since the window may have been
    // shrunk.
    EXPECT_NEAR(static_cast<float>(image->height) / static_cast<float>(image->width), 1920.f / 1080.f, 0.01f) << name;
    if (!shots.empty()) {
      ASSERT_EQ(image->width, shots.front().width) << name;
    }
    shots.push_back(std::move(*image));
  }
  // The indices follow the order of the names above, so 0 is the tiles tab and 3 the buy popup.
  EXPECT_GT(ListDifference(shots[0], shots[1]), 0.2f) << "the designs tab shows another list";
  EXPECT_GT(ListDifference(shots[1], shots[2]), 0.05f) << "the prompt shows under the only plain design";
  EXPECT_GT(ListDifference(shots[0], shots[3]), 0.2f) << "the buy popup covers the list";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen
