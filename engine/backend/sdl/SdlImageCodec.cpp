/*
 * Turns encoded images, from memory or from a file, into tightly packed 8-bit RGBA, and writes
 * such pixels back out as PNG. Both readers pass what SDL_image gives them straight to
 * FromSurface, which answers nullopt for a null surface, so a failed load needs no check of its
 * own. File failures are logged; decoding from memory fails without a line.
 */
#include "engine/backend/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::optional<ImageData> FromSurface(SurfacePtr loaded) {
  if (!loaded) return std::nullopt;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  ImageData image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad rows, so pitch can be larger than width * 4. Copying row by row drops the
    // padding: rows 3 pixels wide land at offsets 0, 12, 24.
    std::memcpy(image.rgba.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace

std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes) {
  if (fileBytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
  if (!stream) return std::nullopt;
  // The 1 has SDL_image close the stream, on failure too.
  return FromSurface(SurfacePtr(IMG_Load_RW(stream, 1)));
}

std::optional<ImageData> LoadImageFile(const std::filesystem::path& path) {
  auto image = FromSurface(SurfacePtr(IMG_Load(path.string().c_str())));
  if (!image) Log::Warning("cannot read image " + path.string() + ": " + IMG_GetError());
  return image;
}

bool SavePng(const ImageData& image, const std::filesystem::path& path) {
  // SDL will read height rows of width * 4 bytes from the borrowed buffer, so its size must match
  // exactly: 2 x 3 pixels need 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Warning("refused to save a malformed image to " + path.string());
    return false;
  }
  // SDL only reads the pixels here; the surface borrows them.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
    Log::Warning("cannot write " + path.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
