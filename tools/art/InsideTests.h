#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

namespace emberglen::art {

// Inside tests for the pictures painted by sampling (ArtCanvas's inside-test painting); y grows
// downwards, as the pixels do.

// Even-odd point-in-polygon.
inline bool InPolygon(const std::vector<engine::Vector2>& poly, engine::Vector2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const engine::Vector2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

inline bool InCircle(engine::Vector2 c, float r, engine::Vector2 p) {
  return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
}

inline bool InRoundedBox(float x0, float y0, float x1, float y1, float r, engine::Vector2 p) {
  const float qx = std::max({x0 + r - p.x, 0.f, p.x - (x1 - r)});
  const float qy = std::max({y0 + r - p.y, 0.f, p.y - (y1 - r)});
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && qx * qx + qy * qy <= r * r;
}

}  // namespace emberglen::art
