/*
 * Runs the game through RunGame with command-line arguments and judges it from outside, by its
 * exit status and by the picture it saves. One test lets the autoplayer play a chart for 500
 * frames and counts pixels by brightness, so it needs a display. The other runs headless and
 * expects the start to be refused. Each works in a temporary folder that also holds the game's
 * data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/png/PngCodec.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

using testing::CountPixels;
using testing::RunGame;

TEST(TestSongScreenshot, MidRunShowsTheBoardWithFreshAndTouchedTiles) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-run-shot");
  const auto png = folder / "run.png";
  const auto chart = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json";
  ASSERT_EQ(RunGame({"--scene", "TestSong", "--chart", chart.string(), "--autoplay", "--fixed-step", "--screenshot",
                     png.string(), "--frames", "500", "--data-dir", (folder / "data").string()}),
            0);
  const auto image = engine::LoadImageFile(png);
  ASSERT_TRUE(image.has_value());
  // The limits grow with the picture: a fortieth is 2.5 percent of its pixels, a quarter is 25
  // percent. The three brightness ranges leave gaps between them (61 to 79 and 141 to 189).
  const int w = image->width, h = image->height;
  // Fresh tiles show the first design, a light cream card; touched ones are dimmed over the dark board.
  EXPECT_GT(CountPixels(*image, 0, h, 0, w, 190, 255), w * h / 40) << "no fresh tiles";
  EXPECT_GT(CountPixels(*image, 0, h, 0, w, 80, 140), w * h / 40) << "no touched tiles";
  EXPECT_GT(CountPixels(*image, 0, h, 0, w, 0, 60), w * h / 4) << "no dark board";
  std::filesystem::remove_all(folder);
}

TEST(TestSongScene, RefusesAMissingOrBrokenChart) {
  const auto folder = engine::testing::MakeTempFolder("emberglen-bad-chart");
  // Status 2 is expected three times: no chart given, a chart path with no file behind it, and an
  // unknown scene name.
  EXPECT_EQ(RunGame({"--headless", "--scene", "TestSong", "--frames", "2", "--data-dir", folder.string()}), 2);
  EXPECT_EQ(RunGame({"--headless", "--scene", "TestSong", "--chart", (folder / "none.json").string(), "--frames", "2",
                     "--data-dir", folder.string()}),
            2);
  EXPECT_EQ(RunGame({"--headless", "--scene", "Nowhere", "--frames", "2", "--data-dir", folder.string()}), 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
