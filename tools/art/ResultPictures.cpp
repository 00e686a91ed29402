#include <algorithm>
#include <cmath>

#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

Color White(Vector2) { return Color::white(); }

// Two lobes and a point, centred in a 128-pixel square.
float HeartShape(Vector2 p) {
  const float lobes = std::min(shape::Circle(p, {42.f, 46.f}, 28.f), shape::Circle(p, {86.f, 46.f}, 28.f));
  const float point = shape::Polygon(p, {{17.f, 58.f}, {111.f, 58.f}, {64.f, 112.f}});
  return std::min(lobes, point);
}

// A full ring, for the radial countdown.
ArtCanvas Ring() {
  ArtCanvas c(256, 256);
  c.Draw([](Vector2 p) { return std::fabs(shape::Circle(p, {128.f, 128.f}, 112.f)) - 14.f; }, White);
  return c;
}

ArtCanvas Heart() {
  ArtCanvas c(128, 128);
  c.Draw(HeartShape, White);
  return c;
}

// The heart less a smaller heart about the same middle.
ArtCanvas HeartOutline() {
  ArtCanvas c(128, 128);
  constexpr float kInner = 1.28f;
  c.Draw(
      [](Vector2 p) {
        const Vector2 inner{64.f + (p.x - 64.f) * kInner, 62.f + (p.y - 62.f) * kInner};
        return std::max(HeartShape(p), -HeartShape(inner) / kInner);
      },
      White);
  return c;
}

// A right-pointing triangle: play buttons and the advert mark.
ArtCanvas Play() {
  ArtCanvas c(96, 96);
  c.Draw([](Vector2 p) { return shape::Polygon(p, {{26.f, 14.f}, {84.f, 48.f}, {26.f, 82.f}}) - 3.f; }, White);
  return c;
}

// A house: the lobby button.
ArtCanvas Home() {
  ArtCanvas c(96, 96);
  c.Draw(
      [](Vector2 p) {
        const float roof = shape::Polygon(p, {{48.f, 8.f}, {90.f, 46.f}, {6.f, 46.f}}) - 2.f;
        const float body = shape::RoundedBox(p, 18.f, 40.f, 78.f, 88.f, 6.f);
        const float door = shape::RoundedBox(p, 38.f, 58.f, 58.f, 90.f, 4.f);
        return std::max(std::min(roof, body), -door);
      },
      White);
  return c;
}

}  // namespace

void PaintResultPictures(ArtSet& set) {
  set.Add(ArtPaths::kRing, Ring());
  set.Add(ArtPaths::kHeart, Heart());
  set.Add(ArtPaths::kHeartOutline, HeartOutline());
  set.Add(ArtPaths::kPlay, Play());
  set.Add(ArtPaths::kHome, Home());
}

}  // namespace emberglen::art
