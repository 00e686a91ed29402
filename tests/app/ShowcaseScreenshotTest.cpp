#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"
#include "tests/support/EngineFixture.h"

extern char** environ;

namespace emberglen::app {
namespace {

int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = EMBERGLEN_GAME_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bright pixels in a band of the picture: text drawn in white on the dark showcase panels.
int BrightPixels(const engine::ImageData& image, int top, int bottom, int left, int right) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
    }
  }
  return count;
}

TEST(ShowcaseScreenshot, WindowDrawsEveryLanguageLine) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-shot");
  const auto png = folder / "out.png";
  ASSERT_EQ(RunGame({"--screenshot", png.string(), "--frames", "30", "--data-dir", (folder / "data").string()}), 0);
  const auto image = engine::LoadImageFile(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  // The eight lines sit 35 pixels apart in the languages panel, text starting at x = 235.
  for (int line = 0; line < 8; ++line) {
    const int centre = 493 + 35 * line;
    EXPECT_GT(BrightPixels(*image, centre - 12, centre + 12, 230, 500), 40) << "language line " << line;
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
