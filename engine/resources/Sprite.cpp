/*
 * Creates sprites and frees the GPU textures behind them. A sprite owns its texture unless source_
 * is set; then it borrows the texture and keeps its owner alive through that pointer. The
 * constructor notes the running engine's renderer and a weak token of its lifetime, which the
 * destructor checks before freeing anything.
 */
#include "engine/resources/Sprite.h"

#include <span>

#include "engine/core/Engine.h"

namespace engine {

Sprite::Sprite(std::string name, TextureId texture, int width, int height, SpriteBorder border)
    : name_(std::move(name)),
      texture_(texture),
      renderer_(Engine::Exists() ? &Engine::Get().backend().renderer() : nullptr),
      rendererLifetime_(Engine::Exists() ? Engine::Get().lifetime() : std::weak_ptr<void>()),
      width_(width),
      height_(height),
      border_(border) {}

Sprite::~Sprite() {
  // A sprite kept past its engine's end must not free a texture id that a later engine reuses.
  if (source_) return;
  if (texture_ != 0 && renderer_ && !rendererLifetime_.expired()) renderer_->DestroyTexture(texture_);
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                           SpriteBorder border) {
  // `rgba` must hold width * height * 4 bytes, 16384 for a 64 x 64 picture; nothing here checks
  // it.
  const auto bytes = std::span<const uint8_t>(rgba, static_cast<size_t>(width) * height * 4);
  const TextureId texture = Engine::Get().backend().renderer().CreateTexture(width, height, bytes);
  return std::make_shared<Sprite>(std::move(name), texture, width, height, border);
}

std::shared_ptr<Sprite> Sprite::Rescaled(std::shared_ptr<Sprite> source, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>(source->name_, source->texture_, source->width_, source->height_, source->border_);
  // Zero or a negative scale falls back to 1.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
  sprite->uvRect_ = source->uvRect_;
  // Moved last, since the lines above still read `source`. Rescaling an atlas region holds the
  // region, which in turn holds its page.
  sprite->source_ = std::move(source);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Region(std::shared_ptr<Sprite> page, std::string name, int width, int height, Rect uv,
                                       SpriteBorder border) {
  auto sprite = std::make_shared<Sprite>(std::move(name), page->texture_, width, height, border);
  sprite->uvRect_ = uv;
  sprite->source_ = std::move(page);
  return sprite;
}

}  // namespace engine
