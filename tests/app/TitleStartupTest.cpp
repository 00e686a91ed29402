#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/backend/png/PngCodec.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;
using testing::CountPixels;
using testing::RunGame;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pixels of the title's gold in a band of rows.
int GoldPixels(const engine::ImageData& image, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] >= 230 && p[1] >= 180 && p[1] <= 225 && p[2] >= 90 && p[2] <= 150) ++count;
    }
  }
  return count;
}

// Started as a player starts it, the game opens the title, reports the launch, and moves on to
// the lobby behind the title panel once the age gate (no server configured) lets it.
TEST(TitleStartup, PlainStartGoesFromTheTitleToTheLobby) {
  const fs::path folder = engine::testing::MakeTempFolder("emberglen-title");
  ASSERT_EQ(RunGame({"--headless", "--frames", "260", "--data-dir", folder.string()}), 0);
  const std::string log = ReadAll(folder / "emberglen.log");
  EXPECT_NE(log.find("scene Title -> Lobby"), std::string::npos) << log;
  const std::string events = ReadAll(folder / "analytics.jsonl");
  EXPECT_NE(events.find("\"SESSION_STARTED_AS\":\"FirstLaunch\""), std::string::npos) << events;
  fs::remove_all(folder);
}

TEST(TitleScreenshot, TitleAndVersionAreDrawn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const fs::path folder = engine::testing::MakeTempFolder("emberglen-title-shot");
  const fs::path png = folder / "title.png";
  ASSERT_EQ(RunGame({"--screenshot", png.string(), "--frames", "5", "--data-dir", (folder / "data").string()}), 0);
  const auto image = engine::LoadImageFile(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->height, 960);
  // The title is centred 210 pixels above the middle of the 960-pixel window; the version sits
  // 40 pixels above the bottom edge.
  EXPECT_GT(GoldPixels(*image, 210, 330), 2000) << "the game's title";
  EXPECT_LT(GoldPixels(*image, 600, 960), 200) << "only the title is gold";
  EXPECT_GT(CountPixels(*image, 905, 940, 190, 350, 150, 255), 150) << "the version label";
  fs::remove_all(folder);
}

// The title is built before the first frame: the very first frame presented shows it, not a blank
// window waiting for the scene.
TEST(TitleScreenshot, TheFirstFramePresentedIsTheTitle) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const fs::path folder = engine::testing::MakeTempFolder("emberglen-title-first");
  const fs::path png = folder / "first.png";
  ASSERT_EQ(RunGame({"--screenshot", png.string(), "--frames", "1", "--data-dir", (folder / "data").string()}), 0);
  const auto image = engine::LoadImageFile(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_GT(GoldPixels(*image, 210, 330), 2000) << "the game's title";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
