#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

using engine::testing::EmberPixels;

// The call to action and the progress fill are drawn in the ember.
class AdsScreenshot : public engine::testing::WindowShots {
 protected:
  engine::ImageData Shoot(const std::string& mode, const std::string& seconds, const std::string& size,
                          const std::string& language) {
    return WindowShots::Shoot(EMBERGLEN_TOOL_ads_screenshot_tool, mode + seconds + size + language,
                              {mode, seconds, size, language});
  }
};

// The advert covers the window in every shape, with the shipped texts drawn in real glyphs.
TEST_F(AdsScreenshot, FullScreenAdvertsCoverTheWindowWithTheirCallToAction) {
  for (const auto& [size, language] : std::vector<std::pair<std::string, std::string>>{
           {"540x960", "en"}, {"720x1280", "ja"}, {"1280x720", "ko"}}) {
    SCOPED_TRACE(size + " " + language);
    const engine::ImageData image = Shoot("interstitial", "1", size, language);
    EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
    EXPECT_GT(EmberPixels(image, 0.6f, 1.f), image.width * image.height / 200) << "the Play now button";
  }
}

TEST_F(AdsScreenshot, TheRewardedProgressBarFillsWithTheVideo) {
  const engine::ImageData early = Shoot("rewarded", "1", "540x960", "en");
  const engine::ImageData late = Shoot("rewarded", "4", "540x960", "en");
  const int earlyFill = EmberPixels(early, 0.f, 0.08f);
  const int lateFill = EmberPixels(late, 0.f, 0.08f);
  EXPECT_GT(earlyFill, 0);
  EXPECT_GT(lateFill, earlyFill * 5 / 2) << "a fifth of the bar against four fifths";
}

}  // namespace
}  // namespace emberglen
