#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels: straight-alpha RGBA8, top row first, width * height * 4 bytes.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace engine
