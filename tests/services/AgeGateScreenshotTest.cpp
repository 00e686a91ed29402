/*
 * Runs the age gate's screenshot tool and judges its pictures by the number of ember-coloured
 * pixels, once per language and once with and without a typed age.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WindowShots.h"

namespace emberglen {
namespace {

using engine::testing::EmberPixels;

class AgeGateScreenshot : public engine::testing::WindowShots {
 protected:
  engine::ImageData Shoot(const std::string& language, const std::string& age) {
    std::vector<std::string> arguments = {language};
    // An empty age is left out altogether, so the tool gets one argument and not a second, empty
    // one.
    if (!age.empty()) arguments.push_back(age);
    return WindowShots::Shoot(EMBERGLEN_TOOL_agegate_screenshot_tool, language + age, arguments);
  }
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
  // A faded button hardly adds to the ember count, so the empty gate must stay below a tenth of
  // the typed one.
  EXPECT_LT(EmberPixels(empty), EmberPixels(typed) / 10);
}

}  // namespace
}  // namespace emberglen
