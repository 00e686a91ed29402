#include "lobby/TutorialArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/ArtCanvas.h"
#include "game/classic/ClassicArt.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kFrameSize = 160;
constexpr float kRingWidth = 10.f;
constexpr float kCornerRadius = 30.f;

}  // namespace

std::shared_ptr<engine::Sprite> TutorialArt::Frame() {
  ArtCanvas canvas(kFrameSize, kFrameSize);
  // The window's edge lies kFrameReach in from the picture's edge; the ring straddles it.
  const float lo = kFrameReach - kRingWidth * 0.5f;
  const float hi = kFrameSize - lo;
  const float glowReach = lo;
  const auto outer = [lo, hi](Vector2 p) { return shape::RoundedBox(p, lo, lo, hi, hi, kCornerRadius); };
  // The glow lies outside the ring only, so the window itself stays clear.
  canvas.Draw([outer, glowReach](Vector2 p) {
                const float d = outer(p);
                return d < 0.f ? 1.f : d - glowReach;
              },
              [outer, glowReach](Vector2 p) {
                const float fade = std::clamp(1.f - outer(p) / glowReach, 0.f, 1.f);
                return ClassicArt::kGlow.WithAlpha(0.6f * fade * fade);
              });
  canvas.Draw([outer](Vector2 p) { return std::abs(outer(p) + kRingWidth * 0.5f) - kRingWidth * 0.5f; },
              [](Vector2) { return ClassicArt::kGlow; });
  const float border = kFrameReach + kCornerRadius;
  return canvas.Make("TutorialFrame", {border, border, border, border});
}

std::shared_ptr<engine::Sprite> TutorialArt::Arrow() {
  constexpr int kWidth = 140;
  constexpr int kHeight = 170;
  ArtCanvas canvas(kWidth, kHeight);
  // Pixel rows grow downwards, so the tip at the bottom points down on screen.
  const std::vector<Vector2> outline = {{44.f, 8.f},   {96.f, 8.f}, {96.f, 78.f}, {132.f, 78.f},
                                        {70.f, 162.f}, {8.f, 78.f}, {44.f, 78.f}};
  const auto arrow = [&outline](Vector2 p) { return shape::Polygon(p, outline); };
  canvas.Draw(arrow, [](Vector2) { return ClassicArt::kInk; });
  canvas.Draw([arrow](Vector2 p) { return arrow(p) + 7.f; },
              [](Vector2 p) {
                // Light at the tail, ember at the tip, so the arrow reads as pointing.
                return Color::Lerp(ClassicArt::kGlow, ClassicArt::kEmber, p.y / static_cast<float>(kHeight));
              });
  return canvas.Make("TutorialArrow");
}

}  // namespace emberglen
