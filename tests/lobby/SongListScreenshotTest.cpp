#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

struct Area {
  int pixels = 0;
  double meanX = 0.0;
};

// Pixels near `rgb` within rows [top, bottom) and columns [left, right), and where they lie across.
Area Find(const engine::ImageData& image, uint32_t rgb, int top, int bottom, int left = 0, int right = 1 << 20) {
  const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF), b = static_cast<int>(rgb & 0xFF);
  Area area;
  double sumX = 0.0;
  for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y) {
    for (int x = std::max(0, left); x < std::min(image.width, right); ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (std::abs(p[0] - r) < 14 && std::abs(p[1] - g) < 14 && std::abs(p[2] - b) < 14) {
        ++area.pixels;
        sumX += x;
      }
    }
  }
  if (area.pixels) area.meanX = sumX / area.pixels;
  return area;
}

constexpr uint32_t kEmber = 0xFF8A3D;
constexpr uint32_t kGlow = 0xFFD27A;

class SongListScreenshot : public engine::testing::WindowShots {
 protected:
  engine::ImageData Shoot(const std::string& name, const std::vector<std::string>& flags) {
    return WindowShots::Shoot(EMBERGLEN_TOOL_songlist_screenshot_tool, name, flags);
  }
};

// The lit tab moves along the bar, left to right in tab order, and the cards below carry the
// ember play buttons.
TEST_F(SongListScreenshot, TheLitTabFollowsTheChosenTab) {
  double previous = -1.0;
  for (const char* tab : {"Music", "New", "Popular", "Favorite"}) {
    SCOPED_TRACE(tab);
    const engine::ImageData image = Shoot(tab, {tab, "--size", "540x960"});
    ASSERT_EQ(image.width, 540);
    // The panel starts 220 canvas units down; its 132-unit tab bar is half that at this size.
    const Area lit = Find(image, kEmber, 115, 171);
    EXPECT_GT(lit.pixels, 1500) << "a lit tab pill";
    EXPECT_GT(lit.meanX, previous);
    previous = lit.meanX;
  }
}

TEST_F(SongListScreenshot, APreviewDrawsItsGauge) {
  const engine::ImageData idle = Shoot("idle", {"Music", "--size", "540x960"});
  const engine::ImageData playing = Shoot("preview", {"Music", "--preview", "--size", "540x960"});
  // The second card's preview button, at half the canvas size.
  const Area before = Find(idle, kGlow, 314, 432, 345, 415);
  const Area during = Find(playing, kGlow, 314, 432, 345, 415);
  EXPECT_EQ(before.pixels, 0);
  EXPECT_GT(during.pixels, 40) << "the ring gauge lights as the preview plays";
}

TEST_F(SongListScreenshot, FitsASmallerWindow) {
  const engine::ImageData image = Shoot("small", {"Popular", "--size", "360x640"});
  EXPECT_EQ(image.width, 360);
  EXPECT_EQ(image.height, 640);
  EXPECT_GT(Find(image, kEmber, 0, image.height).pixels, 500);
}

}  // namespace
}  // namespace emberglen
