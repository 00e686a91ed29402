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

// Pixels of the ember colour (the call to action, the progress fill) in the rows [top, bottom)
// as fractions of the height from the top.
int EmberPixels(const engine::ImageData& image, float top = 0.f, float bottom = 1.f) {
  int count = 0;
  const int firstRow = static_cast<int>(top * image.height);
  const int lastRow = static_cast<int>(bottom * image.height);
  for (int y = firstRow; y < lastRow; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] >= 235 && p[1] >= 115 && p[1] <= 160 && p[2] <= 90) ++count;
    }
  }
  return count;
}

class AdsScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
    folder_ = engine::testing::MakeTempFolder("emberglen-ads-shots");
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  engine::ImageData Shoot(const std::string& mode, const std::string& seconds, const std::string& size,
                          const std::string& language) {
    const auto png = folder_ / (mode + seconds + size + language + ".png");
    const auto run =
        engine::testing::RunTool(EMBERGLEN_TOOL_ads_screenshot_tool, {png.string(), mode, seconds, size, language});
    EXPECT_EQ(run.status, 0) << run.output;
    auto image = engine::LoadImageFile(png);
    EXPECT_TRUE(image.has_value()) << run.output;
    return image.value_or(engine::ImageData{});
  }

  std::filesystem::path folder_;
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
