/*
 * Runs the game and judges it from outside, by its exit code, its log file and a saved screenshot.
 * One test counts pixels where each language line of the showcase scene should be drawn. The other
 * covers refused options and a short headless run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

using testing::CountPixels;
using testing::RunGame;

TEST(ShowcaseScreenshot, WindowDrawsEveryLanguageLine) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-shot");
  const auto png = folder / "out.png";
  ASSERT_EQ(RunGame({"--scene", "Showcase", "--fixed-step", "--screenshot", png.string(), "--frames", "30",
                     "--data-dir", (folder / "data").string()}),
            0);
  const auto image = engine::LoadImageFile(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  // The eight lines sit 35 pixels apart in the languages panel, text starting at x = 235.
  for (int line = 0; line < 8; ++line) {
    const int centre = 493 + 35 * line;
    EXPECT_GT(CountPixels(*image, centre - 12, centre + 12, 230, 500, 201, 255), 40) << "language line " << line;
  }
  std::filesystem::remove_all(folder);
}

TEST(GameCommand, BadOptionsExitWithTwoAndHeadlessRunsQuit) {
  EXPECT_EQ(RunGame({"--frames", "many"}), 2);
  EXPECT_EQ(RunGame({"--no-such-option"}), 2);
  const auto folder = engine::testing::MakeTempFolder("emberglen-headless");
  EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", folder.string()}), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "emberglen.log"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
