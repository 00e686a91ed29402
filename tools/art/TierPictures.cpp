#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kIconSize = 96;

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
  return {{0.08f, 0.82f}, {0.05f, 0.28f}, {0.3f, 0.52f}, {0.5f, 0.14f}, {0.7f, 0.52f}, {0.95f, 0.28f}, {0.92f, 0.82f}};
}

// The shape in one colour; the transparent pixels keep the colour too, so edges filter cleanly.
ArtCanvas TierIcon(const std::vector<Vector2>& shape, Color fill) {
  std::vector<Vector2> scaled;
  for (Vector2 p : shape) scaled.push_back({p.x * kIconSize, p.y * kIconSize});
  ArtCanvas canvas(kIconSize, kIconSize, fill.WithAlpha(0.f));
  canvas.Cover([&](Vector2 p) { return Inside(scaled, p); }, [fill](Vector2) { return fill; });
  return canvas;
}

// A soft glowing four-pointed sparkle: an astroid-shaped star (|x|^½ + |y|^½ ≤ 1) with a halo, in
// units of the picture's half width, near white at its core and warming to `glow` outwards.
ArtCanvas Sparkle(Color glow) {
  constexpr int kPixels = 96;
  ArtCanvas canvas(kPixels, kPixels);
  canvas.Fill([glow](Vector2 p) {
    const float x = p.x / (kPixels / 2.f) - 1.f;
    const float y = p.y / (kPixels / 2.f) - 1.f;
    const float star = std::clamp((1.f - std::sqrt(std::abs(x)) - std::sqrt(std::abs(y))) * 12.f, 0.f, 1.f);
    const float falloff = std::max(0.f, 1.f - std::sqrt(x * x + y * y) / 0.7f);
    const float halo = falloff * falloff * 0.75f;
    const float core = star * std::max(0.f, 1.f - std::sqrt(x * x + y * y) * 1.6f);
    return Color{glow.r + (1.f - glow.r) * core, glow.g + (1.f - glow.g) * core, glow.b + (1.f - glow.b) * core,
                 star + halo * (1.f - star)};
  });
  return canvas;
}

}  // namespace

void PaintTierPictures(ArtSet& set, const ArtPalette& palette) {
  const Color unlit = palette("TierUnlit");
  set.Add(ArtPaths::kTierOn[0], TierIcon(StarShape(), palette("TierStar")));
  set.Add(ArtPaths::kTierOn[1], TierIcon(CrownShape(), palette("TierCrown")));
  set.Add(ArtPaths::kTierOff[0], TierIcon(StarShape(), unlit));
  set.Add(ArtPaths::kTierOff[1], TierIcon(CrownShape(), unlit));
  set.Add(ArtPaths::kSparkle, Sparkle(palette("Glow")));
}

}  // namespace emberglen::art
