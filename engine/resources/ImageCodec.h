#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Decoded pixels: straight-alpha RGBA8, top row first, width * height * 4 bytes.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// PNG (and whatever else the image library reads) to RGBA8. Needs no window, so headless code can
// use it too. None when the bytes are not a readable image.
std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes);
std::optional<ImageData> LoadImageFile(const std::filesystem::path& path);
// False when the image is malformed (size and pixel count disagree) or the file cannot be written.
bool SavePng(const ImageData& image, const std::filesystem::path& path);

}  // namespace engine
