#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "data/ArtPaths.h"
#include "lobby/TutorialArt.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
// The menu pictograms: white, so the button tints them.
constexpr int kIconSize = 128;

auto White(float alpha = 1.f) {
  return [alpha](Vector2) { return Color::white().WithAlpha(alpha); };
}

// A rounded box turned by `degrees` about its centre.
float TurnedBox(Vector2 p, Vector2 centre, Vector2 half, float degrees, float radius) {
  const float a = degrees * kPi / 180.f;
  const Vector2 d{p.x - centre.x, p.y - centre.y};
  const Vector2 q{d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
  return shape::RoundedBox(q, -half.x, -half.y, half.x, half.y, radius);
}

// A fan of three tiles: the tile list. Back tiles are outlined, the front one solid, so the fan
// reads at small sizes.
ArtCanvas TileList() {
  ArtCanvas c(kIconSize, kIconSize);
  const Vector2 half{22.f, 36.f};
  for (const auto& [x, angle] : {std::pair{42.f, -16.f}, std::pair{86.f, 16.f}}) {
    c.Draw([&](Vector2 p) { return std::fabs(TurnedBox(p, {x, 66.f}, half, angle, 7.f)) - 3.5f; }, White(0.85f));
  }
  c.Draw([&](Vector2 p) { return TurnedBox(p, {64.f, 60.f}, half, 0.f, 8.f); }, White());
  return c;
}

// A shirt with a star on the chest, cut out of it: the tile editor dresses the player's tile.
ArtCanvas Customize(const ArtPalette& palette) {
  ArtCanvas c(kIconSize, kIconSize);
  const std::vector<Vector2> shirt = {{44.f, 24.f},  {56.f, 24.f},  {64.f, 34.f}, {72.f, 24.f},  {84.f, 24.f},
                                      {112.f, 44.f}, {100.f, 64.f}, {90.f, 58.f}, {90.f, 106.f}, {38.f, 106.f},
                                      {38.f, 58.f},  {28.f, 64.f},  {16.f, 44.f}};
  c.Draw([&](Vector2 p) { return shape::Polygon(p, shirt) - 2.f; }, White());
  const auto star = shape::StarPoints({64.f, 70.f}, 15.f, 6.5f);
  const Color cutOut = palette("IconCutOut");
  c.Draw([&](Vector2 p) { return shape::Polygon(p, star); }, [cutOut](Vector2) { return cutOut; });
  return c;
}

// A prize wheel with its pointer; alternate segments filled, as on the wheel itself.
ArtCanvas DailySpin() {
  ArtCanvas c(kIconSize, kIconSize);
  const Vector2 centre{64.f, 70.f};
  c.Draw([&](Vector2 p) { return std::fabs(shape::Circle(p, centre, 44.f)) - 6.f; }, White());
  c.Draw(
      [&](Vector2 p) {
        const float d = shape::Circle(p, centre, 38.f);
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x) + kPi;
        const bool filled = static_cast<int>(angle / (kPi / 4.f)) % 2 == 0;
        return filled ? d : 1e3f;
      },
      White(0.8f));
  c.Draw([&](Vector2 p) { return shape::Circle(p, centre, 9.f); }, White());
  const std::vector<Vector2> pointer = {{52.f, 10.f}, {76.f, 10.f}, {64.f, 32.f}};
  c.Draw([&](Vector2 p) { return shape::Polygon(p, pointer) - 2.f; }, White());
  return c;
}

// Three joined nodes.
ArtCanvas Share() {
  ArtCanvas c(kIconSize, kIconSize);
  const Vector2 a{92.f, 30.f}, b{36.f, 64.f}, d{92.f, 98.f};
  c.Draw([&](Vector2 p) { return std::min(shape::Capsule(p, a, b, 5.f), shape::Capsule(p, b, d, 5.f)); }, White());
  for (const Vector2 node : {a, b, d}) c.Draw([&](Vector2 p) { return shape::Circle(p, node, 17.f); }, White());
  return c;
}

// Two players face to face, with the spark between them.
ArtCanvas Versus() {
  ArtCanvas c(kIconSize, kIconSize);
  for (const float x : {36.f, 92.f}) {
    c.Draw([&](Vector2 p) { return shape::Circle(p, {x, 46.f}, 17.f); }, White());
    c.Draw([&](Vector2 p) { return shape::RoundedBox(p, x - 26.f, 70.f, x + 26.f, 116.f, 20.f); }, White());
  }
  const std::vector<Vector2> bolt = {{68.f, 38.f}, {56.f, 68.f}, {66.f, 68.f},
                                     {60.f, 94.f}, {74.f, 60.f}, {64.f, 60.f}};
  c.Draw([&](Vector2 p) { return shape::Polygon(p, bolt) - 1.f; }, White());
  return c;
}

// A lightning bolt.
ArtCanvas Speed() {
  ArtCanvas c(kIconSize, kIconSize);
  const std::vector<Vector2> bolt = {{78.f, 8.f},   {30.f, 72.f},  {60.f, 72.f},
                                     {46.f, 120.f}, {100.f, 50.f}, {68.f, 50.f}};
  c.Draw([&](Vector2 p) { return shape::Polygon(p, bolt) - 2.f; }, White());
  return c;
}

// The tutorial's frame: a glowing rounded ring, nine-sliced so it stretches around a window of any
// size. The window's edge lies kFrameReach in from the picture's edge and the ring straddles it;
// the glow lies outside the ring only, so the window itself stays clear.
constexpr int kFrameSize = 160;
constexpr float kRingWidth = 10.f;
constexpr float kCornerRadius = 30.f;

ArtCanvas TutorialFrame(Color glow) {
  ArtCanvas canvas(kFrameSize, kFrameSize);
  const float lo = TutorialArt::kFrameReach - kRingWidth * 0.5f;
  const float hi = kFrameSize - lo;
  const float glowReach = lo;
  const auto outer = [lo, hi](Vector2 p) { return shape::RoundedBox(p, lo, lo, hi, hi, kCornerRadius); };
  canvas.Draw(
      [outer, glowReach](Vector2 p) {
        const float d = outer(p);
        return d < 0.f ? 1.f : d - glowReach;
      },
      [outer, glowReach, glow](Vector2 p) {
        const float fade = std::clamp(1.f - outer(p) / glowReach, 0.f, 1.f);
        return glow.WithAlpha(0.6f * fade * fade);
      });
  canvas.Draw([outer](Vector2 p) { return std::abs(outer(p) + kRingWidth * 0.5f) - kRingWidth * 0.5f; },
              [glow](Vector2) { return glow; });
  return canvas;
}

// A fat arrow pointing down (rows grow downwards, so the tip at the bottom points down on screen),
// light at the tail and ember at the tip so it reads as pointing, with a dark rim.
ArtCanvas TutorialArrow(const ArtPalette& palette) {
  constexpr int kWidth = 140;
  constexpr int kHeight = 170;
  ArtCanvas canvas(kWidth, kHeight);
  const std::vector<Vector2> outline = {{44.f, 8.f},   {96.f, 8.f}, {96.f, 78.f}, {132.f, 78.f},
                                        {70.f, 162.f}, {8.f, 78.f}, {44.f, 78.f}};
  const auto arrow = [&outline](Vector2 p) { return shape::Polygon(p, outline); };
  const Color ink = palette("Ink"), glow = palette("Glow"), ember = palette("Ember");
  canvas.Draw(arrow, [ink](Vector2) { return ink; });
  canvas.Draw([arrow](Vector2 p) { return arrow(p) + 7.f; },
              [=](Vector2 p) { return Color::Lerp(glow, ember, p.y / static_cast<float>(kHeight)); });
  return canvas;
}

// The play mark of the lobby's get-jewels-by-ad button.
ArtCanvas JewelAdPlay() {
  ArtCanvas art(64, 64);
  const std::vector<Vector2> points = {{14.f, 6.f}, {58.f, 32.f}, {14.f, 58.f}};
  art.Draw([&](Vector2 p) { return shape::Polygon(p, points); }, White());
  return art;
}

}  // namespace

void PaintLobbyPictures(ArtSet& set, const ArtPalette& palette) {
  set.Add(ArtPaths::kIconTiles, TileList());
  set.Add(ArtPaths::kIconCustomize, Customize(palette));
  set.Add(ArtPaths::kIconSpin, DailySpin());
  set.Add(ArtPaths::kIconShare, Share());
  set.Add(ArtPaths::kIconVersus, Versus());
  set.Add(ArtPaths::kIconSpeed, Speed());
  const float border = TutorialArt::kFrameReach + kCornerRadius;
  set.Add(ArtPaths::kTutorialFrame, TutorialFrame(palette("Glow")), {border, border, border, border});
  set.Add(ArtPaths::kTutorialArrow, TutorialArrow(palette));
  set.Add(ArtPaths::kJewelAdPlay, JewelAdPlay());
}

}  // namespace emberglen::art
