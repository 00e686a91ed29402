#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"

namespace engine::testing {

// Tests that run a screenshot tool in the real window and read its picture back. They are skipped
// without a display (scripts/test provides one); each test has a scratch folder for its pictures.
class WindowShots : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `tool` with the path of `name`.png and then `arguments`; the picture it wrote, or an empty
  // one with the failure reported. What the tool printed goes to `output` when one is given.
  ImageData Shoot(const std::string& tool, const std::string& name, const std::vector<std::string>& arguments,
                  std::string* output = nullptr);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Pixels of the ember of primary buttons and progress fills at full strength (a disabled button is
// drawn faded), in the rows between `top` and `bottom`, as shares of the height.
int EmberPixels(const ImageData& image, float top = 0.f, float bottom = 1.f);

// A pixel box of a 1080 x 1920 window, top-left origin.
struct WindowBox {
  int left, top, right, bottom;
};

// Share of the box's pixels that match, scaled to the picture's width, so a window the desktop
// shrank to fit its screen measures the same.
float Share(const ImageData& image, WindowBox box, bool (*match)(const uint8_t*));

}  // namespace engine::testing
