#include "lobby/LobbyArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/ArtCanvas.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
constexpr int kSize = LobbyArt::kIconSize;

Color White(float alpha = 1.f) { return Color{1.f, 1.f, 1.f, alpha}; }

template <typename Paint>
std::shared_ptr<engine::Sprite> Cached(std::weak_ptr<engine::Sprite>& slot, const char* name, Paint paint) {
  return CachedSprite(slot, [&] {
    ArtCanvas canvas(kSize, kSize);
    paint(canvas);
    return canvas.Make(name);
  });
}

// A rounded box turned by `degrees` about its centre.
float TurnedBox(Vector2 p, Vector2 centre, Vector2 half, float degrees, float radius) {
  const float a = degrees * kPi / 180.f;
  const Vector2 d{p.x - centre.x, p.y - centre.y};
  const Vector2 q{d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
  return shape::RoundedBox(q, -half.x, -half.y, half.x, half.y, radius);
}

}  // namespace

std::shared_ptr<engine::Sprite> LobbyArt::TileList() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-tiles", [](ArtCanvas& c) {
    // Back tiles are outlined, the front one solid, so the fan reads at small sizes.
    const Vector2 half{22.f, 36.f};
    for (const auto& [x, angle] : {std::pair{42.f, -16.f}, std::pair{86.f, 16.f}}) {
      c.Draw([&](Vector2 p) { return std::fabs(TurnedBox(p, {x, 66.f}, half, angle, 7.f)) - 3.5f; },
             [](Vector2) { return White(0.85f); });
    }
    c.Draw([&](Vector2 p) { return TurnedBox(p, {64.f, 60.f}, half, 0.f, 8.f); }, [](Vector2) { return White(); });
  });
}

std::shared_ptr<engine::Sprite> LobbyArt::Customize() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-customize", [](ArtCanvas& c) {
    const std::vector<Vector2> shirt = {{44.f, 24.f}, {56.f, 24.f}, {64.f, 34.f}, {72.f, 24.f}, {84.f, 24.f},
                                        {112.f, 44.f}, {100.f, 64.f}, {90.f, 58.f}, {90.f, 106.f}, {38.f, 106.f},
                                        {38.f, 58.f},  {28.f, 64.f},  {16.f, 44.f}};
    c.Draw([&](Vector2 p) { return shape::Polygon(p, shirt) - 2.f; }, [](Vector2) { return White(); });
    // A star on the chest, cut out of the shirt.
    const auto star = shape::StarPoints({64.f, 70.f}, 15.f, 6.5f);
    c.Draw([&](Vector2 p) { return shape::Polygon(p, star); }, [](Vector2) { return Color{0.f, 0.f, 0.f, 0.35f}; });
  });
}

std::shared_ptr<engine::Sprite> LobbyArt::DailySpin() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-spin", [](ArtCanvas& c) {
    const Vector2 centre{64.f, 70.f};
    c.Draw([&](Vector2 p) { return std::fabs(shape::Circle(p, centre, 44.f)) - 6.f; }, [](Vector2) { return White(); });
    // Alternate segments filled, as on the wheel itself.
    c.Draw(
        [&](Vector2 p) {
          const float d = shape::Circle(p, centre, 38.f);
          const float angle = std::atan2(p.y - centre.y, p.x - centre.x) + kPi;
          const bool filled = static_cast<int>(angle / (kPi / 4.f)) % 2 == 0;
          return filled ? d : 1e3f;
        },
        [](Vector2) { return White(0.8f); });
    c.Draw([&](Vector2 p) { return shape::Circle(p, centre, 9.f); }, [](Vector2) { return White(); });
    const std::vector<Vector2> pointer = {{52.f, 10.f}, {76.f, 10.f}, {64.f, 32.f}};
    c.Draw([&](Vector2 p) { return shape::Polygon(p, pointer) - 2.f; }, [](Vector2) { return White(); });
  });
}

std::shared_ptr<engine::Sprite> LobbyArt::Share() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-share", [](ArtCanvas& c) {
    const Vector2 a{92.f, 30.f}, b{36.f, 64.f}, d{92.f, 98.f};
    c.Draw(
        [&](Vector2 p) { return std::min(shape::Capsule(p, a, b, 5.f), shape::Capsule(p, b, d, 5.f)); },
        [](Vector2) { return White(); });
    for (const Vector2 node : {a, b, d}) {
      c.Draw([&](Vector2 p) { return shape::Circle(p, node, 17.f); }, [](Vector2) { return White(); });
    }
  });
}

std::shared_ptr<engine::Sprite> LobbyArt::Versus() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-versus", [](ArtCanvas& c) {
    for (const float x : {36.f, 92.f}) {
      c.Draw([&](Vector2 p) { return shape::Circle(p, {x, 46.f}, 17.f); }, [](Vector2) { return White(); });
      c.Draw([&](Vector2 p) { return shape::RoundedBox(p, x - 26.f, 70.f, x + 26.f, 116.f, 20.f); },
             [](Vector2) { return White(); });
    }
    // The spark between them.
    const std::vector<Vector2> bolt = {{68.f, 38.f}, {56.f, 68.f}, {66.f, 68.f}, {60.f, 94.f}, {74.f, 60.f},
                                       {64.f, 60.f}};
    c.Draw([&](Vector2 p) { return shape::Polygon(p, bolt) - 1.f; }, [](Vector2) { return White(); });
  });
}

std::shared_ptr<engine::Sprite> LobbyArt::Speed() {
  static std::weak_ptr<engine::Sprite> slot;
  return Cached(slot, "lobby-icon-speed", [](ArtCanvas& c) {
    const std::vector<Vector2> bolt = {{78.f, 8.f}, {30.f, 72.f}, {60.f, 72.f}, {46.f, 120.f}, {100.f, 50.f},
                                       {68.f, 50.f}};
    c.Draw([&](Vector2 p) { return shape::Polygon(p, bolt) - 2.f; }, [](Vector2) { return White(); });
  });
}

}  // namespace emberglen
