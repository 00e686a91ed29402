#include <algorithm>
#include <cmath>

#include "engine/ui/GeneratedSprites.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::GeneratedSprites;
using engine::Vector2;

// White everywhere, so tinting never darkens an edge; the shape lives in the alpha.
template <typename Coverage>
ArtCanvas WhiteShape(int size, Coverage coverage) {
  ArtCanvas canvas(size, size, Color::white().WithAlpha(0.f));
  canvas.Fill([&](Vector2 p) { return Color::white().WithAlpha(std::clamp(coverage(p), 0.f, 1.f)); });
  return canvas;
}

// Signed distance from `p` to a rounded box centred at `c` with half extents `half`.
float RoundedBoxDistance(Vector2 p, Vector2 c, Vector2 half, float radius) {
  const float qx = std::fabs(p.x - c.x) - (half.x - radius);
  const float qy = std::fabs(p.y - c.y) - (half.y - radius);
  const float outside = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

}  // namespace

void PaintEngineShapes(ArtSet& set) {
  // A few pixels rather than one, so filtering at the edges never samples outside the colour.
  set.Add(GeneratedSprites::kWhitePath, WhiteShape(4, [](Vector2) { return 1.f; }));

  for (const int radius : GeneratedSprites::kRoundedRadii) {
    const int size = radius * 2 + 2;
    const float half = size * 0.5f;
    const float r = static_cast<float>(radius);
    set.Add(GeneratedSprites::RoundedPath(radius),
            WhiteShape(size,
                       [=](Vector2 p) {
                         return 0.5f - RoundedBoxDistance(p, {half, half}, {half, half}, r);
                       }),
            {r, r, r, r});
  }

  for (const int diameter : GeneratedSprites::kCircleDiameters) {
    const float r = diameter * 0.5f;
    set.Add(GeneratedSprites::CirclePath(diameter), WhiteShape(diameter, [=](Vector2 p) {
              return 0.5f - ((p - Vector2{r, r}).Length() - r);
            }));
  }

  {
    constexpr float r = GeneratedSprites::kFocusRingRadius;
    constexpr float stroke = GeneratedSprites::kFocusRingStroke;
    constexpr int size = GeneratedSprites::kFocusRingRadius * 2 + 2;
    constexpr float half = size * 0.5f;
    set.Add(GeneratedSprites::kFocusRingPath, WhiteShape(size, [=](Vector2 p) {
              // The outline's middle runs half a stroke inside the edge, so the ring ends at the edge.
              const float fromMiddle = std::fabs((p - Vector2{half, half}).Length() - (r - stroke * 0.5f));
              return 0.5f - (fromMiddle - stroke * 0.5f);
            }),
            {r, r, r, r});
  }

  constexpr float kEdge = GeneratedSprites::kShadowEdge;
  for (const int share : GeneratedSprites::kShadowBlurSixteenths) {
    const float blur = kEdge * static_cast<float>(share) / 16.f;
    const float radius = kEdge - blur;
    const int size = GeneratedSprites::kShadowEdge * 2 + 2;
    const float half = size * 0.5f;
    set.Add(GeneratedSprites::ShadowPath(share),
            WhiteShape(size,
                       [=](Vector2 p) {
                         const float d = RoundedBoxDistance(p, {half, half}, {half - blur, half - blur}, radius);
                         const float t = std::clamp((d + blur) / (2.f * blur), 0.f, 1.f);
                         return 1.f - t * t * (3.f - 2.f * t);
                       }),
            {kEdge, kEdge, kEdge, kEdge});
  }
}

}  // namespace emberglen::art
