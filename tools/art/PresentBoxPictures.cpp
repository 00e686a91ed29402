#include <algorithm>
#include <cmath>
#include <vector>

#include "data/ArtPaths.h"
#include "tools/art/InsideTests.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
// The popup's boxes are drawn on a 120-unit grid, three pixels a unit, so they keep the run's
// small box's proportions at the size the popup shows them.
constexpr int kSize = 360;
constexpr float kScale = 3.f;

// A pixel position on the 120-unit grid, drawn at `zoom` about the grid's centre.
Vector2 Unit(Vector2 p, float zoom) {
  return {(p.x / kScale - 60.f) / zoom + 60.f, (p.y / kScale - 60.f) / zoom + 60.f};
}

// `p` in the frame of a lid turned by `degrees` about `centre`, so the lid can be drawn upright.
Vector2 Unturned(Vector2 p, Vector2 centre, float degrees) {
  const float a = -degrees * kPi / 180.f;
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

template <typename Inside>
void CoverUnits(ArtCanvas& c, float zoom, Inside inside, Color color) {
  c.Cover([&](Vector2 p) { return inside(Unit(p, zoom)); }, [color](Vector2) { return color; });
}

// The body under the lid, from `top` down to the box's foot, with its gold band; an open one shows
// the dark inside along its top edge.
void PaintBody(ArtCanvas& c, const ArtPalette& palette, float zoom, float top, bool open) {
  CoverUnits(c, zoom, [top](Vector2 u) { return InRoundedBox(14, top, 106, 116, 8, u); }, palette("PresentShade"));
  if (open) {
    CoverUnits(c, zoom, [top](Vector2 u) { return InRoundedBox(18, top, 102, top + 9, 3, u); },
               palette("Chip").WithAlpha(0.45f));
  }
  CoverUnits(c, zoom, [top](Vector2 u) { return u.x >= 52 && u.x <= 68 && u.y >= top && u.y <= 116; }, palette("Glow"));
}

// The lid and its bow, centred on `centre` and turned by `degrees`.
void PaintLid(ArtCanvas& c, const ArtPalette& palette, float zoom, Vector2 centre, float degrees) {
  const std::vector<Vector2> left = {{60, 36}, {22, 8}, {30, 34}};
  const std::vector<Vector2> right = {{60, 36}, {98, 8}, {90, 34}};
  // Drawn as the closed box's lid (centred on 60, 48) moved to `centre`.
  const Vector2 offset{centre.x - 60.f, centre.y - 48.f};
  const auto local = [&](Vector2 u) {
    const Vector2 v = Unturned(u, centre, degrees);
    return Vector2{v.x - offset.x, v.y - offset.y};
  };
  const Color gold = palette("Glow");
  CoverUnits(c, zoom, [&](Vector2 u) { return InRoundedBox(6, 36, 114, 60, 8, local(u)); }, palette("Red"));
  CoverUnits(
      c, zoom,
      [&](Vector2 u) {
        const Vector2 v = local(u);
        return v.x >= 52 && v.x <= 68 && v.y >= 36 && v.y <= 60;
      },
      gold);
  CoverUnits(
      c, zoom,
      [&](Vector2 u) {
        const Vector2 v = local(u);
        return InPolygon(left, v) || InPolygon(right, v) || InCircle({60, 32}, 8, v);
      },
      gold);
}

void PaintSparkle(ArtCanvas& c, float zoom, Vector2 centre, float outer, Color color) {
  const auto star = shape::StarPoints(centre, outer, outer * 0.3f);
  CoverUnits(c, zoom, [&](Vector2 u) { return InPolygon(star, u); }, color);
}

ArtCanvas ClosedBox(const ArtPalette& palette) {
  ArtCanvas c(kSize, kSize);
  PaintBody(c, palette, 1.f, 52, false);
  PaintLid(c, palette, 1.f, {60, 48}, 0.f);
  return c;
}

// Light pours out of the open body, the lid flies up to the left, and sparkles ring the opening;
// drawn a little smaller than the closed box so the flying lid stays in the picture.
ArtCanvas OpenedBox(const ArtPalette& palette) {
  constexpr float kZoom = 0.8f;
  ArtCanvas c(kSize, kSize);
  const Color glow = palette("Glow");
  const Vector2 mouth{60, 66};
  constexpr float kReach = 62.f;
  c.Cover(
      [&](Vector2 p) {
        const Vector2 u = Unit(p, kZoom);
        const float dx = u.x - mouth.x, dy = u.y - mouth.y;
        if (dy > 0.f || dx * dx + dy * dy > kReach * kReach) return false;
        const float angle = std::atan2(-dy, dx);
        return std::fmod(angle + kPi / 24.f, kPi / 7.f) < kPi / 14.f;
      },
      [&](Vector2 p) {
        const Vector2 u = Unit(p, kZoom);
        const float d = std::hypot(u.x - mouth.x, u.y - mouth.y) / kReach;
        return glow.WithAlpha(0.75f * (1.f - d));
      });
  CoverUnits(c, kZoom, [&](Vector2 u) { return InCircle(mouth, 24, u); }, glow.WithAlpha(0.5f));
  PaintBody(c, palette, kZoom, 66, true);
  PaintLid(c, palette, kZoom, {38, 34}, -16.f);
  PaintSparkle(c, kZoom, {98, 20}, 10, Color::white());
  PaintSparkle(c, kZoom, {84, 42}, 6, glow);
  PaintSparkle(c, kZoom, {112, 50}, 7, glow);
  PaintSparkle(c, kZoom, {10, 74}, 6, Color::white());
  return c;
}

}  // namespace

void PaintPresentBoxPictures(ArtSet& set, const ArtPalette& palette) {
  set.Add(ArtPaths::kPresentBoxClosed, ClosedBox(palette));
  set.Add(ArtPaths::kPresentBoxOpened, OpenedBox(palette));
}

}  // namespace emberglen::art
