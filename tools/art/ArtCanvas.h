#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace emberglen::art {

// A small straight-alpha RGBA picture, top row first, y growing downwards. Shapes are painted from
// signed distances (a function giving, for a pixel centre, its distance to the outline in pixels,
// negative inside, so one sample per pixel gives a smooth edge) or from an inside test sampled
// 4 x 4 per pixel.
class ArtCanvas {
 public:
  // `background` fills every pixel; a transparent one still gives the colour that filtering
  // blends in at the edges of what is painted.
  ArtCanvas(int width, int height, engine::Color background = engine::Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }

  // Paints `paint(p)` where `shape(p)` is below 0, within the box [x0, x1) × [y0, y1). The shape is
  // asked once per block of pixels first: a block whose centre lies farther from the outline than
  // its corners is wholly in or out, which spares most of the per-pixel work.
  template <typename Shape, typename Paint>
  void Draw(float x0, float y0, float x1, float y1, Shape shape, Paint paint) {
    constexpr int kBlock = 8;
    constexpr float kReach = kBlock * 0.7072f + 1.f;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    for (int by = iy0; by < iy1; by += kBlock) {
      for (int bx = ix0; bx < ix1; bx += kBlock) {
        const float centre = shape(engine::Vector2{bx + kBlock / 2.f, by + kBlock / 2.f});
        if (centre > kReach) continue;
        const bool inside = centre < -kReach;
        for (int y = by; y < std::min(by + kBlock, iy1); ++y) {
          for (int x = bx; x < std::min(bx + kBlock, ix1); ++x) {
            const engine::Vector2 p{x + 0.5f, y + 0.5f};
            const float coverage = inside ? 1.f : std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (coverage <= 0.f) continue;
            const engine::Color color = paint(p);
            Blend(x, y, color, color.a * coverage);
          }
        }
      }
    }
  }

  // The whole canvas as the box.
  template <typename Shape, typename Paint>
  void Draw(Shape shape, Paint paint) {
    Draw(0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_), shape, paint);
  }

  // Paints `paint(p)` over the share of each pixel that `inside(p)` holds for.
  template <typename Inside, typename Paint>
  void Cover(Inside inside, Paint paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx)
            hits += inside(engine::Vector2{x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f}) ? 1 : 0;
        }
        if (!hits) continue;
        const engine::Color color = paint(engine::Vector2{x + 0.5f, y + 0.5f});
        Blend(x, y, color, color.a * static_cast<float>(hits) / 16.f);
      }
    }
  }

  // Sets every pixel to `paint(p)` of its centre, for pictures that are not shapes (gradients, glows).
  template <typename Paint>
  void Fill(Paint paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Set(x, y, paint(engine::Vector2{x + 0.5f, y + 0.5f}));
    }
  }

  void Blend(int x, int y, engine::Color color, float alpha);
  void Set(int x, int y, engine::Color color);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

// Signed distances of the shapes the art is built from, in pixels.
namespace shape {

float Circle(engine::Vector2 p, engine::Vector2 centre, float radius);
float Ellipse(engine::Vector2 p, engine::Vector2 centre, float rx, float ry);
float RoundedBox(engine::Vector2 p, float x0, float y0, float x1, float y1, float radius);
// A thick segment with round ends.
float Capsule(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float radius);
// A stroke along the circle from angle a0 to a1 (radians, y down, so growing angles turn clockwise).
float Arc(engine::Vector2 p, engine::Vector2 centre, float radius, float a0, float a1, float halfWidth);
float Polygon(engine::Vector2 p, const std::vector<engine::Vector2>& points);
// The outline of a five-pointed star, for Polygon.
std::vector<engine::Vector2> StarPoints(engine::Vector2 centre, float outer, float inner);

}  // namespace shape

}  // namespace emberglen::art
