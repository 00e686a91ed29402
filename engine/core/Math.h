/*
 * Plain float value types for 2D layout and colour, plus scalar helpers. Points and sizes are
 * vectors, rectangles hold an origin with a size, and an affine transform carries points from one
 * space to another. Transforms compose by multiplication with the right-hand one applied first; a
 * transformed rectangle is rebuilt as the box around its four moved corners. Nothing here keeps
 * shared state, and the interpolation functions take t as given, so callers clamp it when they
 * need to stay between the ends.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  // Component-wise product, as scale is applied.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

// Axis-aligned rectangle, origin at its bottom-left corner, y up.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Both ends count as inside, so a point on the edge shared by two touching rectangles is in
  // both, and a zero-sized rectangle still contains its own origin.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool operator==(const Rect&) const = default;

  // The smallest rectangle holding every point; empty at the origin for no points.
  static Rect Enclosing(std::span<const Vector2> points) {
    if (points.empty()) return {};
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  static Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give zero width or height instead of a negative one: x spans
    // 0 to 10 and 15 to 20 give x0 = 15, x1 = 10 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
};

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
  // 0xRRGGBB or 0xRRGGBBAA written as in a design tool.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

  static Affine2 Translation(Vector2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
  // Scale then rotate (degrees, counter-clockwise) about the origin.
  static Affine2 ScaleRotate(Vector2 s, float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The columns are the images of the two unit axes: scale {2, 1} at 90 degrees sends (1, 0) to
    // about (0, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0.f, 0.f};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    // (m * o).Apply(p) equals m.Apply(o.Apply(p)) up to rounding, which is why the other
    // translation passes through this matrix before its own is added.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis flattens the plane and cannot be undone, so the identity comes
    // back and the division below is skipped.
    if (det == 0.f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Exact test on the off-diagonal terms: a quarter turn gives false although its edges stay
  // parallel to the axes.
  bool IsAxisAligned() const { return b == 0.f && c == 0.f; }
};

// The axis-aligned bounds of `r` carried through `m`.
inline Rect TransformedBounds(const Affine2& m, const Rect& r) {
  const Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
  return Rect::Enclosing(corners);
}

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Not clamped: 10, 20 and 25 give 1.5. Equal ends give 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : (v - a) / (b - a); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target here prevents overshoot: from 0 to 10 by 3 the values go 3, 6, 9, 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace math

}  // namespace engine
