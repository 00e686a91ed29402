/*
 * Paints the star, crown and replay marks in white, the jewel and present box in palette colours,
 * and the tile faces, then adds them to the set under their asset paths. A builder makes its own
 * canvas and lays shapes on it with Cover, which takes an inside test and a colour function. Later
 * covers go over earlier ones, so their order matters. PaintClassicPictures runs the builders and
 * gives only the two start faces a nine-slice border.
 */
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

auto Plain(Color color) {
  return [color](Vector2) { return color; };
}

ArtCanvas Star() {
  ArtCanvas c(96, 96);
  const auto star = shape::StarPoints({48.f, 51.f}, 46.f, 19.f);
  c.Cover([&](Vector2 p) { return InPolygon(star, p); }, Plain(Color::white()));
  return c;
}

ArtCanvas Crown() {
  ArtCanvas c(112, 96);
  const std::vector<Vector2> body = {{10, 78}, {6, 28}, {32, 52}, {56, 16}, {80, 52}, {106, 28}, {102, 78}};
  c.Cover(
      [&](Vector2 p) {
        // The parts are joined in one test, so a ball overlapping a point of the body is not
        // painted twice. The body ends at y 78 and the base bar starts at 80, leaving a thin gap.
        return InPolygon(body, p) || InRoundedBox(10, 80, 102, 92, 4, p) || InCircle({6, 24}, 7, p) ||
               InCircle({56, 12}, 8, p) || InCircle({106, 24}, 7, p);
      },
      Plain(Color::white()));
  return c;
}

// Three quarters of a ring with an arrow head at its open end.
ArtCanvas Replay() {
  ArtCanvas c(96, 96);
  const std::vector<Vector2> head = {{44, 0}, {72, 12}, {44, 26}};
  c.Cover(
      [&](Vector2 p) {
        const float dx = p.x - 48.f, dy = p.y - 50.f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx);
        // With y growing downwards, -pi/2 is straight up, so the gap runs clockwise from there to
        // 22.5 degrees above the right-hand side. The point (74, 24) lies 36.8 from the centre,
        // within the radii, but its angle is -pi/4, so it is left out.
        const bool ring = d >= 26.f && d <= 38.f && !(angle > -kPi / 2.f && angle < -kPi / 8.f);
        return ring || InPolygon(head, p);
      },
      Plain(Color::white()));
  return c;
}

ArtCanvas Jewel(const ArtPalette& palette) {
  ArtCanvas c(112, 96);
  const std::vector<Vector2> crownPart = {{26, 8}, {86, 8}, {108, 34}, {4, 34}};
  const std::vector<Vector2> pavilion = {{4, 34}, {108, 34}, {56, 92}};
  const std::vector<Vector2> table = {{40, 8}, {72, 8}, {80, 34}, {32, 34}};
  const std::vector<Vector2> leftFacet = {{4, 34}, {32, 34}, {56, 92}};
  c.Cover([&](Vector2 p) { return InPolygon(crownPart, p) || InPolygon(pavilion, p); }, Plain(palette("JewelFace")));
  // Table and shaded facet lie within the face colour, so they must follow it.
  c.Cover([&](Vector2 p) { return InPolygon(table, p); }, Plain(palette("JewelTable")));
  c.Cover([&](Vector2 p) { return InPolygon(leftFacet, p); }, Plain(palette("JewelShade")));
  c.Cover([](Vector2 p) { return InCircle({46, 18}, 5, p); }, Plain(Color::white().WithAlpha(0.8f)));
  return c;
}

ArtCanvas PresentBox(const ArtPalette& palette) {
  ArtCanvas c(120, 120);
  const Color gold = palette("Glow");
  const std::vector<Vector2> left = {{60, 36}, {22, 8}, {30, 34}};
  const std::vector<Vector2> right = {{60, 36}, {98, 8}, {90, 34}};
  c.Cover([](Vector2 p) { return InRoundedBox(14, 52, 106, 116, 8, p); }, Plain(palette("PresentShade")));
  // The lid overlaps the box from y 52 to 60, which hides the box's rounded top corners; it has to
  // come after the box and before the ribbon.
  c.Cover([](Vector2 p) { return InRoundedBox(6, 36, 114, 60, 8, p); }, Plain(palette("Red")));
  c.Cover([](Vector2 p) { return (p.x >= 52 && p.x <= 68 && p.y >= 36 && p.y <= 116); }, Plain(gold));
  c.Cover(
      [&](Vector2 p) {
        return InPolygon(left, p) || InPolygon(right, p) || InCircle({60, 32}, 8, p);
      },
      Plain(gold));
  return c;
}

// The wide tile's face: a white card over the middle half of a picture twice the tile's height, in
// proportion for one row of two columns (2 x 270 wide by 2 x 476.7 high, at a quarter of that).
ArtCanvas WideFace() {
  ArtCanvas c(136, 240);
  c.Cover([](Vector2 p) { return InRoundedBox(2, 61, 134, 179, 6, p); }, Plain(Color::white()));
  return c;
}

// The start tile's face: a gradient card, nine-sliced.
ArtCanvas StartFace(Color top, Color bottom) {
  ArtCanvas c(96, 96);
  c.Cover([](Vector2 p) { return InRoundedBox(0, 0, 96, 96, 28, p); },
          [&](Vector2 p) { return Color::Lerp(top, bottom, (p.y - 0.5f) / 95.f).WithAlpha(1.f); });
  return c;
}

}  // namespace

void PaintClassicPictures(ArtSet& set, const ArtPalette& palette) {
  set.Add(ArtPaths::kStar, Star());
  set.Add(ArtPaths::kCrown, Crown());
  set.Add(ArtPaths::kReplay, Replay());
  set.Add(ArtPaths::kJewel, Jewel(palette));
  set.Add(ArtPaths::kPresentBox, PresentBox(palette));
  set.Add(ArtPaths::kWideFace, WideFace());
  // The 30-pixel border is wider than the card's 28-pixel corner radius, so the curves stay out of
  // the stretched parts.
  constexpr engine::SpriteBorder kStartBorder{30.f, 30.f, 30.f, 30.f};
  set.Add(ArtPaths::kStartFace[0], StartFace(palette("StartStarTop"), palette("StartStarBottom")), kStartBorder);
  set.Add(ArtPaths::kStartFace[1], StartFace(palette("StartCrownTop"), palette("StartCrownBottom")), kStartBorder);
}

}  // namespace emberglen::art
