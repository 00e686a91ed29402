#include "game/common/EffectIconTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "game/classic/ClassicArt.h"

namespace emberglen {
namespace {

constexpr int kPixels = 96;

// Coverage of the sparkle's astroid-shaped star (|x|^½ + |y|^½ ≤ 1) and of its halo at one point,
// in units of the picture's half width.
float StarCoverage(float x, float y) {
  const float v = std::sqrt(std::abs(x)) + std::sqrt(std::abs(y));
  return std::clamp((1.f - v) * 12.f, 0.f, 1.f);
}

float HaloAlpha(float x, float y) {
  const float falloff = std::max(0.f, 1.f - std::sqrt(x * x + y * y) / 0.7f);
  return falloff * falloff * 0.75f;
}

}  // namespace

std::shared_ptr<engine::Sprite> EffectIconTemplate::Picture() {
  static std::weak_ptr<engine::Sprite> slot;
  if (std::shared_ptr<engine::Sprite> cached = slot.lock()) return cached;
  const engine::Color glow = ClassicArt::kGlow;
  std::vector<uint8_t> rgba(static_cast<size_t>(kPixels) * kPixels * 4);
  for (int py = 0; py < kPixels; ++py) {
    for (int px = 0; px < kPixels; ++px) {
      const float x = (px + 0.5f) / (kPixels / 2.f) - 1.f;
      const float y = (py + 0.5f) / (kPixels / 2.f) - 1.f;
      const float star = StarCoverage(x, y);
      const float halo = HaloAlpha(x, y);
      const float alpha = star + halo * (1.f - star);
      // The star's core is near white, warming to the glow colour towards its tips and halo.
      const float core = star * std::max(0.f, 1.f - std::sqrt(x * x + y * y) * 1.6f);
      uint8_t* p = &rgba[(static_cast<size_t>(py) * kPixels + px) * 4];
      p[0] = static_cast<uint8_t>(std::lround((glow.r + (1.f - glow.r) * core) * 255.f));
      p[1] = static_cast<uint8_t>(std::lround((glow.g + (1.f - glow.g) * core) * 255.f));
      p[2] = static_cast<uint8_t>(std::lround((glow.b + (1.f - glow.b) * core) * 255.f));
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
    }
  }
  std::shared_ptr<engine::Sprite> made = engine::Sprite::FromPixels("effect-sparkle", kPixels, kPixels, rgba.data());
  slot = made;
  return made;
}

void EffectIconTemplate::Register() {
  engine::Templates::Register(kName, [](engine::GameObject& root) {
    root.transform().SetAnchorPoint({0.f, 0.f}, {0.5f, 0.5f});
    root.transform().sizeDelta = {kSize, kSize};
    engine::Image* image = root.AddComponent<engine::Image>();
    image->sprite = Picture();
    image->preserveAspect = true;
    image->raycastTarget = false;
  });
}

}  // namespace emberglen
