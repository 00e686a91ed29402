#include "engine/resources/Sprite.h"

#include <span>

#include "engine/core/Engine.h"

namespace engine {

Sprite::Sprite(std::string name, TextureId texture, int width, int height, SpriteBorder border)
    : name_(std::move(name)), texture_(texture), width_(width), height_(height), border_(border) {}

Sprite::~Sprite() {
  // Sprites cached by game code may outlive the engine at process exit; the textures went with it.
  if (texture_ != 0 && Engine::Exists()) Engine::Get().backend().renderer().DestroyTexture(texture_);
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                           SpriteBorder border) {
  const auto bytes = std::span<const uint8_t>(rgba, static_cast<size_t>(width) * height * 4);
  const TextureId texture = Engine::Get().backend().renderer().CreateTexture(width, height, bytes);
  return std::make_shared<Sprite>(std::move(name), texture, width, height, border);
}

}  // namespace engine
