/*
 * Converts between PNG data and 8-bit RGBA pixels in memory through libpng's simplified API. Both
 * readers share Decode, which reports failure as an empty result plus a reason; LoadImageFile logs
 * that reason and DecodeImage drops it. SavePng checks the pixel buffer before writing.
 */
#include "engine/backend/png/PngCodec.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// libpng's simplified reader, which converts any PNG (palette, grey, 16-bit) to 8-bit RGBA.
std::optional<ImageData> Decode(std::span<const uint8_t> fileBytes, std::string& problem) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (fileBytes.empty() || !png_image_begin_read_from_memory(&png, fileBytes.data(), fileBytes.size())) {
    problem = fileBytes.empty() ? "empty file" : png.message;
    return std::nullopt;
  }
  // Set before the size is computed, because PNG_IMAGE_SIZE depends on the format: 10 by 5 pixels
  // in RGBA need 200 bytes.
  png.format = PNG_FORMAT_RGBA;
  ImageData image{static_cast<int>(png.width), static_cast<int>(png.height),
                  std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  // A stride of 0 means rows packed without padding, as ImageData holds them.
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    problem = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes) {
  std::string problem;
  return Decode(fileBytes, problem);
}

std::optional<ImageData> LoadImageFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("cannot read image " + path.string() + ": cannot open the file");
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string problem;
  std::optional<ImageData> image = Decode(bytes, problem);
  if (!image) Log::Warning("cannot read image " + path.string() + ": " + problem);
  return image;
}

bool SavePng(const ImageData& image, const std::filesystem::path& path) {
  // libpng gets only a pointer to the pixels, not their length, so a short buffer would be read
  // past its end. The cast makes the product a size_t rather than an int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Warning("refused to save a malformed image to " + path.string());
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.string().c_str(), 0, image.rgba.data(), 0, nullptr)) {
    Log::Warning("cannot write " + path.string() + ": " + png.message);
    return false;
  }
  return true;
}

}  // namespace engine
