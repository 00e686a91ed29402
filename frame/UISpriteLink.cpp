#include "frame/UISpriteLink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "data/ArtCanvas.h"
#include "engine/resources/Sprite.h"
#include "game/classic/ClassicArt.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::Vector2;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A vertical gradient from `top` to `bottom` over a canvas `height` pixels high.
auto Gradient(Color top, Color bottom, float height) {
  return [=](Vector2 p) { return Mix(top, bottom, std::clamp(p.y / height, 0.f, 1.f)); };
}

// A round-ended arrow pointing up (or down) in a 96-pixel square.
std::shared_ptr<engine::Sprite> Arrow(bool up, Color color, const char* name) {
  ArtCanvas c(96, 96);
  const auto flip = [up](Vector2 p) { return up ? p : Vector2{p.x, 96.f - p.y}; };
  c.Draw(
      [&](Vector2 p) {
        const Vector2 q = flip(p);
        const float head = shape::Polygon(q, {{48.f, 10.f}, {88.f, 56.f}, {8.f, 56.f}}) - 4.f;
        const float stem = shape::RoundedBox(q, 33.f, 44.f, 63.f, 88.f, 8.f);
        return std::min(head, stem);
      },
      [&](Vector2) { return color; });
  return c.Make(name);
}

// A medal: a gradient disc with a light rim and a ribbon notch below, 128 pixels square.
std::shared_ptr<engine::Sprite> Medal(Color light, Color dark, const char* name) {
  ArtCanvas c(128, 128);
  c.Draw([](Vector2 p) { return shape::Polygon(p, {{30.f, 82.f}, {52.f, 82.f}, {40.f, 126.f}, {22.f, 118.f}}); },
         [](Vector2) { return Color::Hex(0xE5484D); });
  c.Draw([](Vector2 p) { return shape::Polygon(p, {{76.f, 82.f}, {98.f, 82.f}, {106.f, 118.f}, {88.f, 126.f}}); },
         [](Vector2) { return Color::Hex(0x3B7BE8); });
  c.Draw([](Vector2 p) { return shape::Circle(p, {64.f, 58.f}, 54.f); }, Gradient(light, dark, 112.f));
  c.Draw([](Vector2 p) { return std::fabs(shape::Circle(p, {64.f, 58.f}, 44.f)) - 3.f; },
         [](Vector2) { return Color::white().WithAlpha(0.55f); });
  return c.Make(name);
}

// A rounded badge for chart positions without a medal.
std::shared_ptr<engine::Sprite> PlainRank() {
  ArtCanvas c(128, 128);
  c.Draw([](Vector2 p) { return shape::Circle(p, {64.f, 64.f}, 56.f); },
         Gradient(Color::Hex(0x5A51A8), Color::Hex(0x3A3378), 120.f));
  c.Draw([](Vector2 p) { return std::fabs(shape::Circle(p, {64.f, 64.f}, 50.f)) - 2.f; },
         [](Vector2) { return Color::white().WithAlpha(0.25f); });
  return c.Make("ui-rank-other");
}

// A nine-sliced pill of `top` to `bottom` with a soft highlight, 96 x 64 pixels.
std::shared_ptr<engine::Sprite> Pill(Color top, Color bottom, const char* name) {
  ArtCanvas c(96, 64);
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 1.f, 1.f, 95.f, 63.f, 31.f); }, Gradient(top, bottom, 64.f));
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 10.f, 5.f, 86.f, 22.f, 9.f); },
         [](Vector2) { return Color::white().WithAlpha(0.18f); });
  return c.Make(name, {32.f, 32.f, 32.f, 32.f});
}

float FlameShape(Vector2 p) {
  const float body = shape::Circle(p, {48.f, 60.f}, 26.f);
  const float tip = shape::Polygon(p, {{24.f, 58.f}, {72.f, 58.f}, {54.f, 6.f}, {46.f, 30.f}, {34.f, 22.f}});
  return std::min(body, tip);
}

// A four-pointed sparkle about (cx, cy).
float SparkleShape(Vector2 p, float cx, float cy, float r) {
  const float k = r * 0.22f;
  return shape::Polygon(p, {{cx, cy - r}, {cx + k, cy - k}, {cx + r, cy}, {cx + k, cy + k},
                            {cx, cy + r}, {cx - k, cy + k}, {cx - r, cy}, {cx - k, cy - k}});
}

// A 96-pixel square icon for each way of unlocking.
std::shared_ptr<engine::Sprite> AdvertIcon() {
  ArtCanvas c(96, 96);
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 6.f, 16.f, 90.f, 80.f, 14.f); },
         Gradient(Color::Hex(0xFFB25C), Color::Hex(0xFF7A2E), 96.f));
  c.Draw([](Vector2 p) { return shape::Polygon(p, {{38.f, 32.f}, {66.f, 48.f}, {38.f, 64.f}}) - 2.f; },
         [](Vector2) { return Color::white(); });
  return c.Make("ui-unlock-ad");
}

float PuzzleShape(Vector2 p) {
  const float body = shape::RoundedBox(p, 14.f, 26.f, 74.f, 86.f, 8.f);
  const float knobTop = shape::Circle(p, {44.f, 22.f}, 12.f);
  const float knobRight = shape::Circle(p, {78.f, 56.f}, 12.f);
  const float socket = -shape::Circle(p, {14.f, 56.f}, 10.f);
  return std::max(std::min({body, knobTop, knobRight}), socket);
}

std::shared_ptr<engine::Sprite> PuzzleIcon() {
  ArtCanvas c(96, 96);
  c.Draw(PuzzleShape, Gradient(Color::Hex(0xB48CFF), Color::Hex(0x7B55E0), 96.f));
  return c.Make("ui-unlock-puzzle");
}

}  // namespace

std::shared_ptr<engine::Sprite> UISpriteLink::jewel() { return ClassicArt::Jewel(); }

std::shared_ptr<engine::Sprite> UISpriteLink::rankUp() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] { return Arrow(true, Color::Hex(0x3CC48A), "ui-rank-up"); });
}

std::shared_ptr<engine::Sprite> UISpriteLink::rankDown() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] { return Arrow(false, Color::Hex(0xE5484D), "ui-rank-down"); });
}

std::shared_ptr<engine::Sprite> UISpriteLink::rankTop(int position) {
  static std::array<std::weak_ptr<engine::Sprite>, kRankImageCount> slots;
  const int at = std::clamp(position, 0, kRankImageCount - 1);
  return CachedSprite(slots[static_cast<size_t>(at)], [at] {
    switch (at) {
      case 0: return Medal(Color::Hex(0xFFE08A), Color::Hex(0xE8A317), "ui-rank-1");
      case 1: return Medal(Color::Hex(0xF1F4FA), Color::Hex(0xA7B1C6), "ui-rank-2");
      case 2: return Medal(Color::Hex(0xF3B98A), Color::Hex(0xB8692F), "ui-rank-3");
      default: return PlainRank();
    }
  });
}

std::shared_ptr<engine::Sprite> UISpriteLink::tagImage(TagType tag) {
  static std::weak_ptr<engine::Sprite> hot;
  static std::weak_ptr<engine::Sprite> fresh;
  switch (tag) {
    case TagType::Hot:
      return CachedSprite(hot, [] {
        ArtCanvas c(96, 96);
        c.Draw(FlameShape, Gradient(Color::Hex(0xFFE27A), Color::Hex(0xFF5A36), 90.f));
        c.Draw([](Vector2 p) { return shape::Circle(p, {48.f, 66.f}, 12.f); },
               [](Vector2) { return Color::Hex(0xFFF4C2); });
        return c.Make("ui-tag-hot");
      });
    case TagType::New:
      return CachedSprite(fresh, [] {
        ArtCanvas c(96, 96);
        c.Draw([](Vector2 p) { return SparkleShape(p, 42.f, 52.f, 38.f); },
               Gradient(Color::Hex(0xB6FFF0), Color::Hex(0x2FD1B5), 96.f));
        c.Draw([](Vector2 p) { return SparkleShape(p, 78.f, 18.f, 14.f); },
               [](Vector2) { return Color::Hex(0xE8FFFA); });
        return c.Make("ui-tag-new");
      });
    case TagType::None: break;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> UISpriteLink::unlockImage(UnlockType unlock) {
  static std::weak_ptr<engine::Sprite> advert;
  static std::weak_ptr<engine::Sprite> puzzle;
  switch (unlock) {
    case UnlockType::Jewel: return jewel();
    case UnlockType::AD: return CachedSprite(advert, AdvertIcon);
    case UnlockType::Puzzle: return CachedSprite(puzzle, PuzzleIcon);
    case UnlockType::Free: break;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> UISpriteLink::difficultyImage(Difficulty difficulty) {
  static std::array<std::weak_ptr<engine::Sprite>, 3> slots;
  const int at = std::clamp(static_cast<int>(difficulty), 0, 2);
  return CachedSprite(slots[static_cast<size_t>(at)], [difficulty] {
    switch (difficulty) {
      case Difficulty::Normal: return Pill(Color::Hex(0xFFC45C), Color::Hex(0xE8891E), "ui-difficulty-normal");
      case Difficulty::Hard: return Pill(Color::Hex(0xFF7075), Color::Hex(0xD0313A), "ui-difficulty-hard");
      case Difficulty::Easy: break;
    }
    return Pill(Color::Hex(0x62E0A8), Color::Hex(0x22A06B), "ui-difficulty-easy");
  });
}

std::shared_ptr<engine::Sprite> UISpriteLink::lockImage() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    ArtCanvas c(96, 96);
    c.Draw([](Vector2 p) { return shape::Arc(p, {48.f, 40.f}, 22.f, std::numbers::pi_v<float>, 2.f * std::numbers::pi_v<float>, 7.f); },
           [](Vector2) { return Color::Hex(0xD9D3F5); });
    c.Draw([](Vector2 p) { return std::min(shape::Capsule(p, {26.f, 40.f}, {26.f, 50.f}, 7.f),
                                           shape::Capsule(p, {70.f, 40.f}, {70.f, 50.f}, 7.f)); },
           [](Vector2) { return Color::Hex(0xD9D3F5); });
    c.Draw([](Vector2 p) { return shape::RoundedBox(p, 14.f, 44.f, 82.f, 90.f, 12.f); },
           Gradient(Color::Hex(0xFFD27A), Color::Hex(0xF0A030), 96.f));
    c.Draw([](Vector2 p) { return std::min(shape::Circle(p, {48.f, 62.f}, 7.f),
                                           shape::RoundedBox(p, 45.f, 62.f, 51.f, 78.f, 3.f)); },
           [](Vector2) { return Color::Hex(0x6B4A12); });
    return c.Make("ui-lock");
  });
}

}  // namespace emberglen
