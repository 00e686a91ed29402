#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

// The rects the tool printed, by name.
std::map<std::string, Box> ReadBoxes(const std::string& output) {
  std::map<std::string, Box> boxes;
  std::istringstream lines(output);
  std::string name;
  float l, t, w, h;
  while (lines >> name >> l >> t >> w >> h) {
    boxes[name] = {static_cast<int>(l), static_cast<int>(t), static_cast<int>(w), static_cast<int>(h)};
  }
  return boxes;
}

// Mean of red, green and blue over the part of `box` inside the picture, 0..255.
double MeanBrightness(const engine::ImageData& image, Box box) {
  double sum = 0.0;
  int count = 0;
  for (int y = std::max(0, box.top); y < std::min(image.height, box.top + box.height); ++y) {
    for (int x = std::max(0, box.left); x < std::min(image.width, box.left + box.width); ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++count;
    }
  }
  return count ? sum / count : 0.0;
}

class TutorialScreenshot : public engine::testing::WindowShots {
 protected:
  // Runs the tool; the picture and the rects it printed.
  std::pair<engine::ImageData, std::map<std::string, Box>> Shoot(const std::string& mode,
                                                                  const std::string& width = "540",
                                                                  const std::string& height = "960") {
    std::string output;
    engine::ImageData image =
        WindowShots::Shoot(EMBERGLEN_TOOL_tutorial_screenshot_tool, mode + width, {mode, width, height}, &output);
    return {std::move(image), ReadBoxes(output)};
  }
};

TEST_F(TutorialScreenshot, TheTileChoiceShowsBothTilePictures) {
  const auto [image, boxes] = Shoot("tileselect");
  ASSERT_EQ(image.width, 540);
  for (const char* name : {"TutorialTile0", "TutorialTile1"}) {
    ASSERT_TRUE(boxes.contains(name)) << name;
    Box entry = boxes.at(name);
    // The picture fills the middle of the entry's upper part; the entry's face is a dark violet.
    const Box picture{entry.left + entry.width / 3, entry.top + entry.height / 5, entry.width / 3, entry.height / 3};
    EXPECT_GT(MeanBrightness(image, picture), 150.0) << name;
    EXPECT_LT(MeanBrightness(image, {entry.left + 4, entry.top + 40, 12, entry.height - 80}), 110.0) << name;
  }
}

// The window shows the lobby as it is while the shade around it dims it, over the stand-in and over
// the real lobby on a new record, on portrait and landscape windows.
TEST_F(TutorialScreenshot, TheBlockerDimsAllButItsWindow) {
  struct Case {
    const char* mode;
    const char* width;
    const char* height;
  };
  for (const Case& shot : {Case{"blocker", "540", "960"}, Case{"blocker", "1280", "720"},
                           Case{"lobby-blocker", "540", "960"}, Case{"lobby-blocker", "1280", "720"}}) {
    SCOPED_TRACE(std::string(shot.mode) + " " + shot.width);
    const auto [image, boxes] = Shoot(shot.mode, shot.width, shot.height);
    ASSERT_TRUE(boxes.contains("Window"));
    const Box window = boxes.at("Window");
    const Box inside{window.left + window.width / 4, window.top + window.height / 4, window.width / 2,
                     window.height / 2};
    // The same shape left of the window, over the same row of the list.
    const Box beside{inside.left - window.width - 20, inside.top, inside.width, inside.height};
    const double shade = MeanBrightness(image, beside);
    EXPECT_GT(MeanBrightness(image, inside), 2.0 * shade + 10.0);
    // The glowing rim on the window's top edge, in the light accent colour.
    EXPECT_GT(MeanBrightness(image, {inside.left, window.top - 1, inside.width, 2}), shade + 100.0);
  }
}

}  // namespace
}  // namespace emberglen
