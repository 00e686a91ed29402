#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/resources/ImageData.h"

namespace engine {

// PNG to and from RGBA8, straight alpha. Needs no window, so headless code and the tools use it too.
// None when the bytes are not a readable PNG.
std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes);
std::optional<ImageData> LoadImageFile(const std::filesystem::path& path);
// False when the image is malformed (size and pixel count disagree) or the file cannot be written.
bool SavePng(const ImageData& image, const std::filesystem::path& path);

}  // namespace engine
