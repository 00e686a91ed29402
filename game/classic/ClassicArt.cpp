#include "game/classic/ClassicArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ArtCanvas.h"
#include "engine/resources/Sprite.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

struct Canvas {
  int width, height;
  std::vector<uint8_t> rgba;
  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  // Paints `color` over the pixels `inside` covers, sampled 4 × 4 per pixel.
  template <typename Inside>
  void Fill(Color color, Inside inside) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) hits += inside(Vector2{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f}) ? 1 : 0;
        }
        if (hits) Blend(x, y, color, color.a * static_cast<float>(hits) / 16.f);
      }
    }
  }

  void Blend(int x, int y, Color c, float a) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    const float da = p[3] / 255.f;
    const float oa = a + da * (1.f - a);
    if (oa <= 0.f) return;
    const auto mix = [&](uint8_t dst, float src) {
      return static_cast<uint8_t>(std::lround(std::clamp((src * a + dst / 255.f * da * (1.f - a)) / oa, 0.f, 1.f) * 255.f));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
  }

  std::shared_ptr<engine::Sprite> Make(std::string name, engine::SpriteBorder border = {}) const {
    return engine::Sprite::FromPixels(std::move(name), width, height, rgba.data(), border);
  }
};

// Even-odd point-in-polygon; y grows downwards, as the pixels do.
bool InPolygon(const std::vector<Vector2>& poly, Vector2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InCircle(Vector2 c, float r, Vector2 p) { return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r; }

bool InRoundedBox(float x0, float y0, float x1, float y1, float r, Vector2 p) {
  const float qx = std::max({x0 + r - p.x, 0.f, p.x - (x1 - r)});
  const float qy = std::max({y0 + r - p.y, 0.f, p.y - (y1 - r)});
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && qx * qx + qy * qy <= r * r;
}

std::vector<Vector2> StarPolygon(Vector2 c, float outer, float inner) {
  std::vector<Vector2> poly;
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
    const float r = i % 2 ? inner : outer;
    poly.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return poly;
}

}  // namespace

std::shared_ptr<engine::Sprite> ClassicArt::Star() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    Canvas c(96, 96);
    const auto star = StarPolygon({48.f, 51.f}, 46.f, 19.f);
    c.Fill(Color::white(), [&](Vector2 p) { return InPolygon(star, p); });
    return c.Make("classic-star");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::Crown() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    Canvas c(112, 96);
    const std::vector<Vector2> body = {{10, 78}, {6, 28}, {32, 52}, {56, 16}, {80, 52}, {106, 28}, {102, 78}};
    c.Fill(Color::white(), [&](Vector2 p) {
      return InPolygon(body, p) || InRoundedBox(10, 80, 102, 92, 4, p) || InCircle({6, 24}, 7, p) ||
             InCircle({56, 12}, 8, p) || InCircle({106, 24}, 7, p);
    });
    return c.Make("classic-crown");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::Replay() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    Canvas c(96, 96);
    // Three quarters of a ring with an arrow head at its open end.
    c.Fill(Color::white(), [](Vector2 p) {
      const float dx = p.x - 48.f, dy = p.y - 50.f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx);
      const bool ring = d >= 26.f && d <= 38.f && !(angle > -kPi / 2.f && angle < -kPi / 8.f);
      const std::vector<Vector2> head = {{44, 0}, {72, 12}, {44, 26}};
      return ring || InPolygon(head, p);
    });
    return c.Make("classic-replay");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::Jewel() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    Canvas c(112, 96);
    const std::vector<Vector2> crownPart = {{26, 8}, {86, 8}, {108, 34}, {4, 34}};
    const std::vector<Vector2> pavilion = {{4, 34}, {108, 34}, {56, 92}};
    const std::vector<Vector2> table = {{40, 8}, {72, 8}, {80, 34}, {32, 34}};
    const std::vector<Vector2> leftFacet = {{4, 34}, {32, 34}, {56, 92}};
    c.Fill(Color::Hex(0x2BB3E6), [&](Vector2 p) { return InPolygon(crownPart, p) || InPolygon(pavilion, p); });
    c.Fill(Color::Hex(0x8FE3FF), [&](Vector2 p) { return InPolygon(table, p); });
    c.Fill(Color::Hex(0x1A7FB8), [&](Vector2 p) { return InPolygon(leftFacet, p); });
    c.Fill(Color::white().WithAlpha(0.8f), [](Vector2 p) { return InCircle({46, 18}, 5, p); });
    return c.Make("classic-jewel");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::PresentBox() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    Canvas c(120, 120);
    const Color red = Color::Hex(0xE5484D), dark = Color::Hex(0xB8323A), gold = Color::Hex(0xFFD27A);
    c.Fill(dark, [](Vector2 p) { return InRoundedBox(14, 52, 106, 116, 8, p); });
    c.Fill(red, [](Vector2 p) { return InRoundedBox(6, 36, 114, 60, 8, p); });
    c.Fill(gold, [](Vector2 p) { return (p.x >= 52 && p.x <= 68 && p.y >= 36 && p.y <= 116); });
    c.Fill(gold, [](Vector2 p) {
      const std::vector<Vector2> left = {{60, 36}, {22, 8}, {30, 34}};
      const std::vector<Vector2> right = {{60, 36}, {98, 8}, {90, 34}};
      return InPolygon(left, p) || InPolygon(right, p) || InCircle({60, 32}, 8, p);
    });
    return c.Make("classic-present-box");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::WideFace() {
  static std::weak_ptr<engine::Sprite> slot;
  return CachedSprite(slot, [] {
    // 2 × 270 wide by 2 × 476.7 high, at a quarter of the canvas size.
    Canvas c(136, 240);
    c.Fill(Color::white(), [](Vector2 p) { return InRoundedBox(2, 61, 134, 179, 6, p); });
    return c.Make("classic-wide-face");
  });
}

std::shared_ptr<engine::Sprite> ClassicArt::StartFace(int modeType) {
  static std::array<std::weak_ptr<engine::Sprite>, 2> slots;
  const int index = std::clamp(modeType, 0, 1);
  return CachedSprite(slots[static_cast<size_t>(index)], [index] {
    const Color top = index == 0 ? Color::Hex(0xFFB35C) : Color::Hex(0x8E6CF0);
    const Color bottom = index == 0 ? Color::Hex(0xFF7A3D) : Color::Hex(0x4B3AB8);
    Canvas c(96, 96);
    for (int y = 0; y < c.height; ++y) {
      const float t = static_cast<float>(y) / static_cast<float>(c.height - 1);
      const Color row{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1.f};
      for (int x = 0; x < c.width; ++x) {
        int hits = 0;
        for (int s = 0; s < 16; ++s) {
          hits += InRoundedBox(0, 0, 96, 96, 28, {x + (s % 4 + 0.5f) / 4.f, y + (s / 4 + 0.5f) / 4.f}) ? 1 : 0;
        }
        if (hits) c.Blend(x, y, row, static_cast<float>(hits) / 16.f);
      }
    }
    return c.Make(index == 0 ? "classic-start-star" : "classic-start-crown", {30.f, 30.f, 30.f, 30.f});
  });
}

}  // namespace emberglen
