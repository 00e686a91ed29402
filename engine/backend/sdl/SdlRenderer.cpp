#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Untextured geometry uses the draw blend mode; textures get theirs when made.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  snapToPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
}

TextureId SdlRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0) return 0;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Warning("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " texture: " + SDL_GetError());
    return 0;
  }
  if (rgba.size() >= static_cast<size_t>(width) * height * 4) {
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
  }
  // SDL's blend mode is straight alpha: src * srcA + dst * (1 - srcA).
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const TextureId id = next_++;
  textures_[id] = texture;
  return id;
}

void SdlRenderer::UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return;
  const SDL_Rect rect{x, y, w, h};
  if (SDL_UpdateTexture(it->second, &rect, rgba.data(), w * 4) != 0) {
    Log::Warning(std::string("cannot update a texture: ") + SDL_GetError());
  }
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderer::BeginFrame(Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(const Rect* pixelRect) {
  if (!pixelRect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Pixels partly inside stay drawable. An empty clip must still hide everything: a rectangle off
  // the output does that, whatever SDL makes of a zero-size one.
  const int x0 = static_cast<int>(std::floor(pixelRect->x));
  const int y0 = static_cast<int>(std::floor(pixelRect->y));
  const int x1 = static_cast<int>(std::ceil(pixelRect->x + pixelRect->width));
  const int y1 = static_cast<int>(std::ceil(pixelRect->y + pixelRect->height));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture != 0) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    sdlTexture = it->second;
  }
  // The buffer keeps its capacity, so a steady frame converts without allocating.
  converted_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    // The software renderer copies rectangular quads to whole-pixel rectangles, cutting fractions
    // off: neighbouring pieces of a nine-slice would leave a pixel's gap between them. Rounding
    // every corner first makes shared edges meet.
    const SDL_FPoint at = snapToPixels_ ? SDL_FPoint{std::round(v.position.x), std::round(v.position.y)}
                                        : SDL_FPoint{v.position.x, v.position.y};
    converted_[i] = SDL_Vertex{at,
                               SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                               SDL_FPoint{v.uv.x, v.uv.y}};
  }
  if (SDL_RenderGeometry(renderer_, sdlTexture, converted_.data(), static_cast<int>(converted_.size()), indices.data(),
                         static_cast<int>(indices.size() / 3 * 3)) != 0) {
    Log::Warning(std::string("draw failed: ") + SDL_GetError());
  }
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::CaptureScreen(const std::filesystem::path& pngPath) {
  const Vector2 size = outputSize();
  ImageData image{static_cast<int>(size.x), static_cast<int>(size.y), {}};
  if (image.width <= 0 || image.height <= 0) return false;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // The clip would limit what is read back on some drivers.
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (read != 0) {
    Log::Warning(std::string("cannot read the screen back: ") + SDL_GetError());
    return false;
  }
  // The screen is opaque whatever the back buffer keeps in its alpha channel.
  for (size_t p = 3; p < image.rgba.size(); p += 4) image.rgba[p] = 255;
  return SavePng(image, pngPath);
}

Vector2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
