/*
 * Runs a tool, decodes the PNG it leaves in the test's folder and measures colours in the decoded
 * pixels. `Shoot` needs the folder that `SetUp` made, and the picture it returns is what
 * `EmberPixels` and `Share` take. Neither of those clips its area, so rows and boxes must lie
 * inside the picture.
 */
#include "tests/support/WindowShots.h"

#include <cstdlib>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

void WindowShots::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  folder_ = MakeTempFolder("emberglen-window-shots");
}

void WindowShots::TearDown() {
  // A skipped `SetUp` leaves the path empty, and `TearDown` still runs then.
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

ImageData WindowShots::Shoot(const std::string& tool, const std::string& name,
                             const std::vector<std::string>& arguments, std::string* output) {
  const auto png = folder_ / (name + ".png");
  std::vector<std::string> line = {png.string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  const ToolRun run = RunTool(tool, line);
  EXPECT_EQ(run.status, 0) << run.output;
  if (output) *output = run.output;
  auto image = LoadImageFile(png);
  EXPECT_TRUE(image.has_value()) << name << ".png was not written";
  // The checks above don't stop the test, so a failed shot reaches the caller as an empty picture.
  return image.value_or(ImageData{});
}

int EmberPixels(const ImageData& image, float top, float bottom) {
  int count = 0;
  const int firstRow = static_cast<int>(top * static_cast<float>(image.height));
  const int lastRow = static_cast<int>(bottom * static_cast<float>(image.height));
  for (int y = firstRow; y < lastRow; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] >= 235 && p[1] >= 115 && p[1] <= 160 && p[2] <= 90) ++count;
    }
  }
  return count;
}

float Share(const ImageData& image, WindowBox box, bool (*match)(const uint8_t*)) {
  // A picture 540 wide gives 0.5, so a box edge at 300 lands on pixel 150; the scaled box must
  // keep at least one pixel, as its area is the divisor below.
  const float scale = static_cast<float>(image.width) / 1080.f;
  const int left = static_cast<int>(box.left * scale), right = static_cast<int>(box.right * scale);
  const int top = static_cast<int>(box.top * scale), bottom = static_cast<int>(box.bottom * scale);
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += match(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]);
  }
  return static_cast<float>(count) / static_cast<float>((right - left) * (bottom - top));
}

}  // namespace engine::testing
