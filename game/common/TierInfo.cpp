#include "game/common/TierInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"

namespace emberglen {
namespace {

using engine::Vector2;

constexpr int kIconSize = 96;
constexpr int kSamples = 4;  // per axis, for smooth edges

bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vector2 a = polygon[i];
    const Vector2 b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Points in unit space (0..1, y down), scaled to the icon.
std::vector<Vector2> StarShape() {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? 0.48f : 0.2f;
    const float angle = -std::numbers::pi_v<float> / 2.f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.f;
    points.push_back({0.5f + radius * std::cos(angle), 0.53f + radius * std::sin(angle)});
  }
  return points;
}

std::vector<Vector2> CrownShape() {
  return {{0.08f, 0.82f}, {0.05f, 0.28f}, {0.3f, 0.52f}, {0.5f, 0.14f}, {0.7f, 0.52f},
          {0.95f, 0.28f}, {0.92f, 0.82f}};
}

std::shared_ptr<engine::Sprite> Paint(std::string name, const std::vector<Vector2>& shape, engine::Color fill) {
  std::vector<Vector2> scaled;
  for (Vector2 p : shape) scaled.push_back({p.x * kIconSize, p.y * kIconSize});
  std::vector<uint8_t> rgba(static_cast<size_t>(kIconSize) * kIconSize * 4, 0);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vector2 p{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
          if (Inside(scaled, p)) ++hits;
        }
      }
      uint8_t* px = &rgba[(static_cast<size_t>(y) * kIconSize + x) * 4];
      px[0] = static_cast<uint8_t>(std::lround(fill.r * 255.f));
      px[1] = static_cast<uint8_t>(std::lround(fill.g * 255.f));
      px[2] = static_cast<uint8_t>(std::lround(fill.b * 255.f));
      px[3] = static_cast<uint8_t>(std::lround(fill.a * 255.f * hits / (kSamples * kSamples)));
    }
  }
  return engine::Sprite::FromPixels(std::move(name), kIconSize, kIconSize, rgba.data());
}

// Pictures belong to the engine whose renderer made them, so the set is rebuilt for a new engine.
struct TierImages {
  std::weak_ptr<void> engineLifetime;
  std::array<std::shared_ptr<engine::Sprite>, 2> on;
  std::array<std::shared_ptr<engine::Sprite>, 2> off;
};

const TierImages& Images() {
  static TierImages images;
  const std::weak_ptr<void> current = engine::Engine::Get().lifetime();
  const bool sameEngine = !images.engineLifetime.expired() && !images.engineLifetime.owner_before(current) &&
                          !current.owner_before(images.engineLifetime);
  if (!sameEngine) {
    images.engineLifetime = current;
    const engine::Color unlit = engine::Color::Hex(0xFFFFFF, 0.28f);
    images.on = {Paint("tier-star-on", StarShape(), engine::Color::Hex(0xFFD24A)),
                 Paint("tier-crown-on", CrownShape(), engine::Color::Hex(0xFF6FAE))};
    images.off = {Paint("tier-star-off", StarShape(), unlit), Paint("tier-crown-off", CrownShape(), unlit)};
  }
  return images;
}

}  // namespace

int TierInfo::GetMaxTier() { return oneStepTierSize * totalTierStep; }

std::shared_ptr<engine::Sprite> TierInfo::GeTierImageOn(int step) {
  if (step < 0 || step >= GeTierImageCount()) return nullptr;
  return Images().on[static_cast<size_t>(step)];
}

std::shared_ptr<engine::Sprite> TierInfo::GeTierImageOff(int step) {
  if (step < 0 || step >= GeTierImageCount()) return nullptr;
  return Images().off[static_cast<size_t>(step)];
}

int TierInfo::GeTierImageCount() { return static_cast<int>(std::tuple_size_v<decltype(TierImages::on)>); }

}  // namespace emberglen
