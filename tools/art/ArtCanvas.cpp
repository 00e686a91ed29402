/*
 * Stores pixels as straight-alpha bytes and supplies the distance functions that the canvas's
 * `Draw` turns into edge coverage. `Set` replaces a pixel, while `Blend` lays a colour over what
 * is there. The functions in `shape` touch no canvas: they return pixels from the outline,
 * negative inside, and can be combined, for instance with `max` for an intersection.
 */
#include "tools/art/ArtCanvas.h"

namespace emberglen::art {

using engine::Color;
using engine::Vector2;

namespace {

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }

}  // namespace

ArtCanvas::ArtCanvas(int width, int height, Color background)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Set(x, y, background);
  }
}

// Does no bounds check, unlike `Blend`, so the caller must keep x and y inside the canvas.
void ArtCanvas::Set(int x, int y, Color color) {
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = Byte(color.r);
  p[1] = Byte(color.g);
  p[2] = Byte(color.b);
  p[3] = Byte(color.a);
}

// `color.a` is not read here: the caller multiplies it into `alpha`, which must not exceed 1.
// Pixels off the canvas are ignored.
void ArtCanvas::Blend(int x, int y, Color color, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.f) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float da = p[3] / 255.f;
  const float oa = alpha + da * (1.f - alpha);
  if (oa <= 0.f) return;
  const auto mix = [&](uint8_t dst, float src) {
    // Each colour is weighted by its own alpha and divided by the result's, as the bytes are not
    // premultiplied. Half-opaque paint over a half-opaque pixel gives alpha 0.75, with the paint
    // counting two thirds and the old colour one third.
    const float value = (src * alpha + dst / 255.f * da * (1.f - alpha)) / oa;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
  };
  p[0] = mix(p[0], color.r);
  p[1] = mix(p[1], color.g);
  p[2] = mix(p[2], color.b);
  p[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
}

namespace shape {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  const float lengthSquared = ba.x * ba.x + ba.y * ba.y;
  // The clamp keeps the nearest point between the two ends; a segment of no length falls back to
  // the distance from `a`.
  const float h = lengthSquared > 0.f ? std::clamp((pa.x * ba.x + pa.y * ba.y) / lengthSquared, 0.f, 1.f) : 0.f;
  return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

}  // namespace

float Circle(Vector2 p, Vector2 centre, float radius) { return Length({p.x - centre.x, p.y - centre.y}) - radius; }

float Ellipse(Vector2 p, Vector2 centre, float rx, float ry) {
  // Scaled to a unit circle and back by the smaller radius: close enough for an edge one pixel wide.
  const float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1.f) * std::min(rx, ry);
}

float RoundedBox(Vector2 p, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2.f, cy = (y0 + y1) / 2.f;
  // Half sizes of the box shrunk by the radius, which must not exceed half the shorter side. For a
  // box from 0 to 20 with radius 4 they are 6, and the centre comes out as 0 - 6 - 4 = -10, its
  // distance to the edge.
  const float hx = (x1 - x0) / 2.f - radius, hy = (y1 - y0) / 2.f - radius;
  const float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
  const float outside = Length({std::max(qx, 0.f), std::max(qy, 0.f)});
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) { return SegmentDistance(p, a, b) - radius; }

float Arc(Vector2 p, Vector2 centre, float radius, float a0, float a1, float halfWidth) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  // `atan2` gives -π to π, and whole turns are added until the angle reaches `a0`. With an arc
  // from 3 to 4, a point at -2.5 becomes 3.78 and is on it. Angles are never lowered, so `a0`
  // should not be below -π.
  float angle = std::atan2(dy, dx);
  constexpr float kTwoPi = 6.2831853f;
  while (angle < a0) angle += kTwoPi;
  if (angle <= a1) return std::fabs(Length({dx, dy}) - radius) - halfWidth;
  const Vector2 start{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
  const Vector2 end{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
  // Beyond the sweep the nearer end point counts, which gives the stroke round ends.
  return std::min(Length({p.x - start.x, p.y - start.y}), Length({p.x - end.x, p.y - end.y})) - halfWidth;
}

float Polygon(Vector2 p, const std::vector<Vector2>& points) {
  float distance = 1e9f;
  bool inside = false;
  // `j` trails `i` and starts at the last point, which closes the outline.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[i], b = points[j];
    distance = std::min(distance, SegmentDistance(p, a, b));
    // Flips for each edge crossed by a ray to the right. A level edge fails the first test, so the
    // division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -distance : distance;
}

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards, and steps by 36 degrees; even
    // points are the tips.
    const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
    const float r = i % 2 ? inner : outer;
    points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return points;
}

}  // namespace shape
}  // namespace emberglen::art
