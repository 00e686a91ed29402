#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Insets of a nine-slice sprite, in sprite pixels.
struct SpriteBorder {
  float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
  bool any() const { return left > 0.f || bottom > 0.f || right > 0.f || top > 0.f; }
};

// A picture on the GPU (or the headless stand-in). Owns its texture.
class Sprite {
 public:
  Sprite(std::string name, TextureId texture, int width, int height, SpriteBorder border = {});
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Straight-alpha RGBA8 pixels, top row first. Needs a running engine (its renderer).
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                            SpriteBorder border = {});
  // The same picture shown at `pixelsPerUnit` sprite pixels per canvas unit, sharing the texture
  // (and keeping `source` alive): one large shape serves every smaller size with sharp corners.
  static std::shared_ptr<Sprite> Rescaled(std::shared_ptr<Sprite> source, float pixelsPerUnit);
  // A width x height picture lying at `uv` (texture fractions, v down) in `page`'s texture, which it
  // keeps alive: how an atlas hands out its pictures.
  static std::shared_ptr<Sprite> Region(std::shared_ptr<Sprite> page, std::string name, int width, int height,
                                        Rect uv, SpriteBorder border = {});

  const std::string& name() const { return name_; }
  TextureId texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const SpriteBorder& border() const { return border_; }
  // Sprite pixels per canvas unit for the borders and native size; Image multiplies its own in.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Where the picture lies in its texture, as fractions with v down: all of it unless packed.
  const Rect& uvRect() const { return uvRect_; }
  // A point of the picture, as fractions from its top-left corner, in texture uv.
  Vector2 Uv(Vector2 fraction) const {
    return {uvRect_.x + fraction.x * uvRect_.width, uvRect_.y + fraction.y * uvRect_.height};
  }

 private:
  std::string name_;
  TextureId texture_;
  IRenderer* renderer_;
  std::weak_ptr<void> rendererLifetime_;
  int width_;
  int height_;
  SpriteBorder border_;
  float pixelsPerUnit_ = 1.f;
  Rect uvRect_{0.f, 0.f, 1.f, 1.f};
  // Set on a rescaled view or an atlas region: the sprite that owns the texture.
  std::shared_ptr<Sprite> source_;
};

}  // namespace engine
