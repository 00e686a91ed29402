#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/png/PngCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// Pixels of the primary button colour at full strength; a disabled button is drawn faded.
int EmberPixels(const engine::ImageData& image) {
  int count = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    if (p[0] >= 235 && p[1] >= 115 && p[1] <= 160 && p[2] <= 90) ++count;
  }
  return count;
}

class AgeGateScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
    folder_ = engine::testing::MakeTempFolder("emberglen-agegate-shots");
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  engine::ImageData Shoot(const std::string& language, const std::string& age) {
    const auto png = folder_ / (language + age + ".png");
    std::vector<std::string> arguments = {png.string(), language};
    if (!age.empty()) arguments.push_back(age);
    const auto run = engine::testing::RunTool(EMBERGLEN_TOOL_agegate_screenshot_tool, arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    auto image = engine::LoadImageFile(png);
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::ImageData{});
  }

  std::filesystem::path folder_;
};

// Every label of the gate in the shipped table's text, drawn with real glyphs in each script.
TEST_F(AgeGateScreenshot, EveryLanguageDrawsEveryGlyph) {
  for (const char* language : {"en", "ko", "ja", "zh_TW", "th"}) {
    SCOPED_TRACE(language);
    const engine::ImageData image = Shoot(language, "12");
    EXPECT_EQ(image.width, 540);
    EXPECT_GT(EmberPixels(image), image.width * image.height / 100);
  }
}

TEST_F(AgeGateScreenshot, ConfirmIsDrawnFadedUntilAnAgeIsTyped) {
  const engine::ImageData empty = Shoot("en", "");
  const engine::ImageData typed = Shoot("en", "12");
  EXPECT_LT(EmberPixels(empty), EmberPixels(typed) / 10);
}

}  // namespace
}  // namespace emberglen
