#include "engine/ui/GeneratedSprites.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Signed distance from `p` to a rounded box centred at `c` with half extents `half`.
float RoundedBoxDistance(Vector2 p, Vector2 c, Vector2 half, float radius) {
  const float qx = std::fabs(p.x - c.x) - (half.x - radius);
  const float qy = std::fabs(p.y - c.y) - (half.y - radius);
  const float outside = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// White pixels whose alpha is coverage(x, y) sampled at pixel centres.
template <typename Coverage>
std::shared_ptr<Sprite> Make(std::string name, int size, SpriteBorder border, Coverage coverage) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(coverage(Vector2{x + 0.5f, y + 0.5f}), 0.f, 1.f);
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  }
  return Sprite::FromPixels(std::move(name), size, size, rgba.data(), border);
}

}  // namespace

GeneratedSprites& GeneratedSprites::Get() {
  UiSystem* system = Engine::Get().GetSystem<UiSystem>();
  assert(system && "generated sprites need the UI system");
  return system->generatedSprites();
}

std::shared_ptr<Sprite> GeneratedSprites::WhiteSquare() {
  // A few pixels rather than one, so filtering at the edges never samples outside the colour.
  if (!white_) white_ = Make("white", 4, {}, [](Vector2) { return 1.f; });
  return white_;
}

std::shared_ptr<Sprite> GeneratedSprites::RoundedRect(int radius) {
  radius = std::max(radius, 1);
  auto& slot = rounded_[radius];
  if (!slot) {
    const int size = radius * 2 + 2;
    const float half = size * 0.5f;
    const float r = static_cast<float>(radius);
    slot = Make("rounded-" + std::to_string(radius), size, {r, r, r, r}, [=](Vector2 p) {
      return 0.5f - RoundedBoxDistance(p, {half, half}, {half, half}, r);
    });
  }
  return slot;
}

std::shared_ptr<Sprite> GeneratedSprites::Circle(int diameter) {
  diameter = std::max(diameter, 2);
  auto& slot = circles_[diameter];
  if (!slot) {
    const float r = diameter * 0.5f;
    slot = Make("circle-" + std::to_string(diameter), diameter, {}, [=](Vector2 p) {
      return 0.5f - ((p - Vector2{r, r}).Length() - r);
    });
  }
  return slot;
}

std::shared_ptr<Sprite> GeneratedSprites::SoftShadow(int radius, int blur) {
  radius = std::max(radius, 1);
  blur = std::max(blur, 1);
  auto& slot = shadows_[{radius, blur}];
  if (!slot) {
    const int size = (radius + blur) * 2 + 2;
    const float half = size * 0.5f;
    const float r = static_cast<float>(radius);
    const float b = static_cast<float>(blur);
    const float edge = r + b;
    slot = Make("shadow-" + std::to_string(radius) + "-" + std::to_string(blur), size, {edge, edge, edge, edge},
                [=](Vector2 p) {
                  const float d = RoundedBoxDistance(p, {half, half}, {half - b, half - b}, r);
                  const float t = std::clamp((d + b) / (2.f * b), 0.f, 1.f);
                  return 1.f - t * t * (3.f - 2.f * t);
                });
  }
  return slot;
}

}  // namespace engine
