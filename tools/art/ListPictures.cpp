/*
 * Paints the small pictures used beside list entries: rank arrows and medals, hot and new tags,
 * unlock icons, difficulty pills, a lock and a tick. Shapes are functions giving a signed distance
 * to an edge, negative inside, so min joins two shapes, max with a negated one cuts a hole, and
 * subtracting a number grows the outline. Draw lays such a shape on the canvas with a colour
 * function, later draws over earlier ones. PaintListPictures runs the builders and adds the
 * results to the set.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

auto Plain(Color color) {
  return [color](Vector2) { return color; };
}

// A vertical gradient from `top` to `bottom` over a canvas `height` pixels high.
auto Gradient(Color top, Color bottom, float height) {
  // The height passed in need not be the canvas height: Medal passes 112, the bottom of its disc
  // (58 + 54), so the dark colour is reached exactly there. The clamp holds the end colours beyond
  // that range.
  return [=](Vector2 p) { return Color::Lerp(top, bottom, std::clamp(p.y / height, 0.f, 1.f)); };
}

// A round-ended arrow pointing up (or down) in a 96-pixel square.
ArtCanvas Arrow(bool up, Color color) {
  ArtCanvas c(96, 96);
  // The down arrow samples the up arrow upside down: a point at y 86 is looked up at y 10, where
  // the tip is, so both share one set of coordinates.
  const auto flip = [up](Vector2 p) { return up ? p : Vector2{p.x, 96.f - p.y}; };
  c.Draw(
      [&](Vector2 p) {
        const Vector2 q = flip(p);
        // Subtracting 4 moves the edge out by 4 pixels and rounds the corners. The stem starts at
        // y 44, well inside the head, so no seam shows between them.
        const float head = shape::Polygon(q, {{48.f, 10.f}, {88.f, 56.f}, {8.f, 56.f}}) - 4.f;
        const float stem = shape::RoundedBox(q, 33.f, 44.f, 63.f, 88.f, 8.f);
        return std::min(head, stem);
      },
      Plain(color));
  return c;
}

// A medal: a gradient disc with a light rim and a ribbon notch below, 128 pixels square.
ArtCanvas Medal(const ArtPalette& palette, Color light, Color dark) {
  ArtCanvas c(128, 128);
  c.Draw(
      [](Vector2 p) {
        return shape::Polygon(p, {{30.f, 82.f}, {52.f, 82.f}, {40.f, 126.f}, {22.f, 118.f}});
      },
      Plain(palette("Red")));
  c.Draw(
      [](Vector2 p) {
        return shape::Polygon(p, {{76.f, 82.f}, {98.f, 82.f}, {106.f, 118.f}, {88.f, 126.f}});
      },
      Plain(palette("MedalRibbon")));
  // The disc comes after both ribbon tails because it has to hide their upper ends, which start at
  // y 82 while the disc reaches down to 112.
  c.Draw([](Vector2 p) { return shape::Circle(p, {64.f, 58.f}, 54.f); }, Gradient(light, dark, 112.f));
  c.Draw(
      [](Vector2 p) {
        // The absolute distance to a circle of radius 44, less 3, leaves a band from radius 41 to
        // 47, inside the disc's 54.
        return std::fabs(shape::Circle(p, {64.f, 58.f}, 44.f)) - 3.f;
      },
      Plain(Color::white().WithAlpha(0.55f)));
  return c;
}

// A rounded badge for chart positions without a medal.
ArtCanvas PlainRank(const ArtPalette& palette) {
  ArtCanvas c(128, 128);
  c.Draw(
      [](Vector2 p) {
        return shape::Circle(p, {64.f, 64.f}, 56.f);
      },
      Gradient(palette("Preview"), palette("RankBottom"), 120.f));
  c.Draw(
      [](Vector2 p) {
        return std::fabs(shape::Circle(p, {64.f, 64.f}, 50.f)) - 2.f;
      },
      Plain(Color::white().WithAlpha(0.25f)));
  return c;
}

// A nine-sliced pill of `top` to `bottom` with a soft highlight, 96 x 64 pixels, sized for a
// one-word label.
ArtCanvas Pill(Color top, Color bottom) {
  ArtCanvas c(96, 64);
  // The radius of 31 is half the 62-pixel height, which makes the ends full half circles.
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 1.f, 1.f, 95.f, 63.f, 31.f); }, Gradient(top, bottom, 64.f));
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 10.f, 5.f, 86.f, 22.f, 9.f); },
         Plain(Color::white().WithAlpha(0.18f)));
  return c;
}

float FlameShape(Vector2 p) {
  const float body = shape::Circle(p, {48.f, 60.f}, 26.f);
  // The polygon's flat base at y 58 lies inside the round body, which is almost 52 pixels wide
  // there, so only the two tongues stick out.
  const float tip = shape::Polygon(p, {{24.f, 58.f}, {72.f, 58.f}, {54.f, 6.f}, {46.f, 30.f}, {34.f, 22.f}});
  return std::min(body, tip);
}

// A four-pointed sparkle about (cx, cy).
float SparkleShape(Vector2 p, float cx, float cy, float r) {
  // The inner corners sit 0.22 of the radius from the centre on both axes, which pinches the
  // waist; a radius of 38 puts them about 8.4 pixels out. A larger share would make the shape
  // closer to a plain diamond.
  const float k = r * 0.22f;
  return shape::Polygon(p, {{cx, cy - r},
                            {cx + k, cy - k},
                            {cx + r, cy},
                            {cx + k, cy + k},
                            {cx, cy + r},
                            {cx - k, cy + k},
                            {cx - r, cy},
                            {cx - k, cy - k}});
}

ArtCanvas HotTag(const ArtPalette& palette) {
  ArtCanvas c(96, 96);
  c.Draw(FlameShape, Gradient(palette("FlameTop"), palette("FlameBottom"), 90.f));
  c.Draw([](Vector2 p) { return shape::Circle(p, {48.f, 66.f}, 12.f); }, Plain(palette("FlameCore")));
  return c;
}

ArtCanvas NewTag(const ArtPalette& palette) {
  ArtCanvas c(96, 96);
  c.Draw([](Vector2 p) { return SparkleShape(p, 42.f, 52.f, 38.f); },
         Gradient(palette("SparkleTop"), palette("SparkleBottom"), 96.f));
  c.Draw([](Vector2 p) { return SparkleShape(p, 78.f, 18.f, 14.f); }, Plain(palette("SparkleSmall")));
  return c;
}

// The icons of the ways of unlocking, 96 pixels square.
ArtCanvas AdvertIcon(const ArtPalette& palette) {
  ArtCanvas c(96, 96);
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 6.f, 16.f, 90.f, 80.f, 14.f); },
         Gradient(palette("AdvertTop"), palette("AdvertBottom"), 96.f));
  c.Draw(
      [](Vector2 p) {
        // The triangle's centroid, x 47.3, is nearly on the panel's middle at 48, so the mark
        // looks centred although its extent leans right.
        return shape::Polygon(p, {{38.f, 32.f}, {66.f, 48.f}, {38.f, 64.f}}) - 2.f;
      },
      Plain(Color::white()));
  return c;
}

float PuzzleShape(Vector2 p) {
  const float body = shape::RoundedBox(p, 14.f, 26.f, 74.f, 86.f, 8.f);
  const float knobTop = shape::Circle(p, {44.f, 22.f}, 12.f);
  const float knobRight = shape::Circle(p, {78.f, 56.f}, 12.f);
  const float socket = -shape::Circle(p, {14.f, 56.f}, 10.f);
  // Taking the max with the negated circle bites the socket out of the left edge. At (20, 56) the
  // body gives -6, but the point is 4 pixels inside the socket circle, so the result is 4 and the
  // point is outside.
  return std::max(std::min({body, knobTop, knobRight}), socket);
}

ArtCanvas PuzzleIcon(const ArtPalette& palette) {
  ArtCanvas c(96, 96);
  c.Draw(PuzzleShape, Gradient(palette("PuzzleTop"), palette("PuzzleBottom"), 96.f));
  return c;
}

ArtCanvas Lock(const ArtPalette& palette) {
  constexpr float kPi = std::numbers::pi_v<float>;
  ArtCanvas c(96, 96);
  const Color shackle = palette("LockShackle");
  // Angles from pi to 2 pi trace the upper half, since y grows downwards. The arc ends at x 26 and
  // 70 (48 less and plus 22), exactly where the two legs begin.
  c.Draw([](Vector2 p) { return shape::Arc(p, {48.f, 40.f}, 22.f, kPi, 2.f * kPi, 7.f); }, Plain(shackle));
  c.Draw(
      [](Vector2 p) {
        return std::min(shape::Capsule(p, {26.f, 40.f}, {26.f, 50.f}, 7.f),
                        shape::Capsule(p, {70.f, 40.f}, {70.f, 50.f}, 7.f));
      },
      Plain(shackle));
  // Drawn after the shackle so that the body, starting at y 44, covers the lower ends of the legs.
  c.Draw([](Vector2 p) { return shape::RoundedBox(p, 14.f, 44.f, 82.f, 90.f, 12.f); },
         Gradient(palette("Glow"), palette("LockBottom"), 96.f));
  c.Draw(
      [](Vector2 p) {
        return std::min(shape::Circle(p, {48.f, 62.f}, 7.f), shape::RoundedBox(p, 45.f, 62.f, 51.f, 78.f, 3.f));
      },
      Plain(palette("LockKeyhole")));
  return c;
}

// A lit disc with a white tick, 96 pixels square.
ArtCanvas Check(const ArtPalette& palette) {
  ArtCanvas c(96, 96);
  c.Draw([](Vector2 p) { return shape::Circle(p, {48.f, 48.f}, 44.f); },
         Gradient(palette("Glow"), palette("Ember"), 96.f));
  c.Draw(
      [](Vector2 p) {
        // Both strokes share the point (42, 65), so their round ends merge into a smooth elbow.
        return std::min(shape::Capsule(p, {27.f, 50.f}, {42.f, 65.f}, 7.f),
                        shape::Capsule(p, {42.f, 65.f}, {70.f, 33.f}, 7.f));
      },
      Plain(Color::white()));
  return c;
}

}  // namespace

void PaintListPictures(ArtSet& set, const ArtPalette& palette) {
  set.Add(ArtPaths::kRankUp, Arrow(true, palette("Easy")));
  set.Add(ArtPaths::kRankDown, Arrow(false, palette("Red")));
  set.Add(ArtPaths::kRankTop[0], Medal(palette, palette("GoldLight"), palette("GoldDark")));
  set.Add(ArtPaths::kRankTop[1], Medal(palette, palette("SilverLight"), palette("SilverDark")));
  set.Add(ArtPaths::kRankTop[2], Medal(palette, palette("BronzeLight"), palette("BronzeDark")));
  // Indices 0 to 2 hold gold, silver and bronze; index 3 is the badge for the other positions.
  set.Add(ArtPaths::kRankTop[3], PlainRank(palette));
  set.Add(ArtPaths::kTagHot, HotTag(palette));
  set.Add(ArtPaths::kTagNew, NewTag(palette));
  set.Add(ArtPaths::kUnlockAd, AdvertIcon(palette));
  set.Add(ArtPaths::kUnlockPuzzle, PuzzleIcon(palette));
  // Top and bottom borders add up to the full 64-pixel height, so only the middle 32 columns are
  // left to stretch, and they do so sideways. The round ends, 31 pixels plus a 1-pixel margin,
  // stay within the borders.
  constexpr engine::SpriteBorder kPillBorder{32.f, 32.f, 32.f, 32.f};
  set.Add(ArtPaths::kDifficulty[0], Pill(palette("EasyTop"), palette("EasyBottom")), kPillBorder);
  set.Add(ArtPaths::kDifficulty[1], Pill(palette("NormalTop"), palette("NormalBottom")), kPillBorder);
  set.Add(ArtPaths::kDifficulty[2], Pill(palette("HardTop"), palette("HardBottom")), kPillBorder);
  set.Add(ArtPaths::kLock, Lock(palette));
  set.Add(ArtPaths::kCheck, Check(palette));
}

}  // namespace emberglen::art
