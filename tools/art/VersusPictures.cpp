/*
 * Paints the pictures for trophies, player cards, an empty seat and an eliminated player, and adds
 * them to an ArtSet under their ArtPaths names. Each painter starts from a fully transparent
 * canvas and layers shapes on it, so the order of Draw calls matters. A shape is a function giving
 * a point's signed distance to its outline, negative inside; a second function gives the color at
 * that point. Distances combine by min for union, max for intersection, and max with a negated
 * distance for cutting away.
 */
#include <algorithm>
#include <cmath>

#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kCardSize = 96;
constexpr float kCardRadius = 28.f;
// Each border must cover the 28-pixel corner radius so that stretching leaves the corners alone;
// 32 on both sides of 96 leaves a 32-pixel middle to stretch.
constexpr engine::SpriteBorder kCardBorder{32.f, 32.f, 32.f, 32.f};

auto Plain(Color color) {
  return [color](Vector2) { return color; };
}

// The clamp holds the end colors beyond y0 and y1, which must differ because their difference is
// the divisor.
auto Gradient(Color top, Color bottom, float y0, float y1) {
  return [=](Vector2 p) { return Color::Lerp(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// A trophy cup, 160 pixels square: a bowl with two handles on a stem and a base, lit from the top,
// with the place's number cut out of the bowl.
ArtCanvas Trophy(Color light, Color dark, int place) {
  ArtCanvas c(160, 160, dark.WithAlpha(0.f));
  const auto metal = Gradient(light, dark, 14.f, 150.f);
  // Taking the absolute distance minus 6 turns the circle into a ring 12 pixels thick, from radius
  // 14 to 26.
  c.Draw([](Vector2 p) { return std::fabs(shape::Circle(p, {34.f, 56.f}, 20.f)) - 6.f; }, metal);
  c.Draw([](Vector2 p) { return std::fabs(shape::Circle(p, {126.f, 56.f}, 20.f)) - 6.f; }, metal);
  c.Draw(
      [place](Vector2 p) {
        const float rim = shape::RoundedBox(p, 30.f, 14.f, 130.f, 36.f, 6.f);
        // Keeps only the half of the circle below y = 36, where the rim ends.
        const float bowl = std::max(shape::Circle(p, {80.f, 36.f}, 56.f), 36.f - p.y - 0.f);
        const float cup = std::min(rim, std::max(bowl, p.y - 100.f));
        const float stem = shape::RoundedBox(p, 70.f, 88.f, 90.f, 128.f, 4.f);
        const float base = shape::RoundedBox(p, 44.f, 126.f, 116.f, 150.f, 8.f);
        // The number: one to four upright bars.
        float bars = 1e6f;
        const float spacing = 14.f;
        // Centers the row on x = 80: place 4 starts at 59, giving bars at 59, 73, 87 and 101.
        const float x0 = 80.f - spacing * static_cast<float>(place - 1) * 0.5f;
        for (int i = 0; i < place; ++i) {
          const float x = x0 + spacing * static_cast<float>(i);
          bars = std::min(bars, shape::Capsule(p, {x, 46.f}, {x, 72.f}, 4.f));
        }
        return std::max(std::min({cup, stem, base}), -bars);
      },
      metal);
  c.Draw([](Vector2 p) { return shape::Capsule(p, {48.f, 44.f}, {56.f, 78.f}, 4.f); },
         Plain(Color::white().WithAlpha(0.45f)));
  return c;
}

// A player's card: a rounded gradient face with a light edge, nine-sliced.
ArtCanvas Card(Color top, Color bottom, Color edge) {
  ArtCanvas c(kCardSize, kCardSize, bottom.WithAlpha(0.f));
  const float size = static_cast<float>(kCardSize);
  c.Draw([size](Vector2 p) { return shape::RoundedBox(p, 0.f, 0.f, size, size, kCardRadius); },
         Gradient(top, bottom, 0.f, size));
  // Insetting box and radius alike by 3 keeps the corners concentric; the band covers 1 to 5
  // pixels inside the card's edge.
  c.Draw([size](Vector2 p) { return std::fabs(shape::RoundedBox(p, 3.f, 3.f, size - 3.f, size - 3.f, kCardRadius - 3.f)) - 2.f; },
         Plain(edge));
  return c;
}

// Three dots: a seat nobody has taken yet.
ArtCanvas Waiting() {
  ArtCanvas c(128, 48, Color::white().WithAlpha(0.f));
  c.Draw(
      [](Vector2 p) {
        return std::min({shape::Circle(p, {24.f, 24.f}, 14.f), shape::Circle(p, {64.f, 24.f}, 14.f),
                         shape::Circle(p, {104.f, 24.f}, 14.f)});
      },
      Plain(Color::white()));
  return c;
}

// A cross in a ring: a player who is out.
ArtCanvas Out(Color color) {
  ArtCanvas c(128, 128, color.WithAlpha(0.f));
  c.Draw(
      [](Vector2 p) {
        const float ring = std::fabs(shape::Circle(p, {64.f, 64.f}, 54.f)) - 8.f;
        // The arms reach about 43 pixels from the center, just short of the ring's inner edge at
        // 46.
        const float cross = std::min(shape::Capsule(p, {40.f, 40.f}, {88.f, 88.f}, 9.f),
                                     shape::Capsule(p, {88.f, 40.f}, {40.f, 88.f}, 9.f));
        return std::min(ring, cross);
      },
      Plain(color));
  return c;
}

}  // namespace

void PaintVersusPictures(ArtSet& set, const ArtPalette& palette) {
  set.Add(ArtPaths::kVersusTrophy[0], Trophy(palette("GoldLight"), palette("GoldDark"), 1));
  set.Add(ArtPaths::kVersusTrophy[1], Trophy(palette("SilverLight"), palette("SilverDark"), 2));
  set.Add(ArtPaths::kVersusTrophy[2], Trophy(palette("BronzeLight"), palette("BronzeDark"), 3));
  set.Add(ArtPaths::kVersusTrophy[3], Trophy(palette("Mist"), palette("Violet"), 4));
  set.Add(ArtPaths::kVersusCardMine, Card(palette("StartStarTop"), palette("EmberSky"), palette("Glow")), kCardBorder);
  set.Add(ArtPaths::kVersusCardOther, Card(palette("SongCardTop"), palette("Card"), palette("CardEdge")), kCardBorder);
  set.Add(ArtPaths::kVersusWaiting, Waiting());
  set.Add(ArtPaths::kVersusOut, Out(palette("Red")));
}

}  // namespace emberglen::art
