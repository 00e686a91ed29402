/*
 * Turns a JSON description into tile faces, character layers and a JSON mapping that records where
 * they were put. PaintTileDesigns drives the work: a face goes through ReadFace and PaintFace, an
 * item through ReadItem and PaintItems to the painter for its body part. Shapes are signed
 * distances in pixels, negative inside, joined with min and cut with max, and later draws cover
 * earlier ones, so the order of draws is part of each picture. A malformed description throws a
 * runtime_error that names the place in the JSON.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/TileArt.h"
#include "engine/resources/NamedColors.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

constexpr float kW = TileArt::kTileWidth;
constexpr float kH = TileArt::kTileHeight;
constexpr float kPi = 3.14159265f;

// Unlike fmod, the result stays in [0, m) for a negative `v` too: Mod(-6, 16) is 10. Patterns that
// shift the position left before wrapping, such as "vstripes", need this to repeat evenly from the
// first pixel.
float Mod(float v, float m) { return v - m * std::floor(v / m); }
// Turns a signed distance into coverage over a one-pixel ramp centred on the edge: -0.5 or less
// gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }
// An S-curve from 0 to 1 that is flat at both ends, so fades start and stop without a visible
// line. Input outside 0..1 is clamped: 0.25 gives about 0.16, and 2 gives 1.
float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
// A repeatable pseudo-random number in [0, 1) for a pattern cell.
float Hash(int x, int y, int salt) {
  // The arithmetic is unsigned so that it wraps on overflow and takes negative cells, which
  // neighbour searches reach at the left and top edges. Different salts give one cell unrelated
  // values for position, size and presence.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 24 bits and divides by 2^24. A float holds such values exactly, so the result can't
  // round up to 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.f;
}
// The weight is clamped, so callers may pass a product of factors without pushing a colour past
// either end.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }
Color Darker(Color c, float by) { return {c.r * (1.f - by), c.g * (1.f - by), c.b * (1.f - by), c.a}; }

// `where` is the value's path in the description and appears only in the error text. A value that
// isn't a string and a string that doesn't parse end in the same error.
Color ParseColor(const json& value, const std::string& where) {
  const auto color = value.is_string() ? engine::ParseHexColor(value.get<std::string>()) : std::nullopt;
  if (!color) throw std::runtime_error(where + ": a colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *color;
}

// Returns a reference into the description, which must outlive its use. The check comes first
// because reading a missing key through a const json is undefined behaviour rather than an error.
const json& Member(const json& entry, const char* key, const std::string& where) {
  if (!entry.is_object() || !entry.contains(key)) throw std::runtime_error(where + ": no \"" + key + "\"");
  return entry[key];
}

Color ColorOf(const json& entry, const char* key, const std::string& where) {
  return ParseColor(Member(entry, key, where), where + "." + key);
}

// The fallback stands in for an absent key only; a key that is present with a malformed colour
// still throws.
Color ColorOr(const json& entry, const char* key, Color fallback, const std::string& where) {
  return entry.is_object() && entry.contains(key) ? ColorOf(entry, key, where) : fallback;
}

std::string TextOf(const json& entry, const char* key, const std::string& where) {
  const json& value = Member(entry, key, where);
  if (!value.is_string()) throw std::runtime_error(where + "." + key + ": not a text");
  return value.get<std::string>();
}

const json& ArrayOf(const json& entry, const char* key, const std::string& where) {
  const json& value = Member(entry, key, where);
  if (!value.is_array()) throw std::runtime_error(where + "." + key + ": not an array");
  return value;
}

// ---- Tile faces ----------------------------------------------------------------------------

using Pattern = std::function<float(Vector2)>;

// The pattern's ink coverage at a point of a face `h` pixels high.
Pattern MakePattern(const std::string& name, float h, const std::string& where) {
  // The name is resolved once, and the returned function is then called per pixel. Functions that
  // depend on the height capture `h` by value, since they outlive this call. Results lie in 0..1,
  // where 0 leaves the face's own colour.
  if (name == "plain") return [](Vector2) { return 0.f; };
  if (name == "dots") {
    return [](Vector2 p) {
      // Odd rows shift by half a cell, as in brickwork: dots in row 0 are centred at x = 8, 24 and
      // so on, those in row 1 at x = 0, 16 and so on.
      const float row = std::floor(p.y / 16.f);
      const float x = Mod(p.x + (static_cast<int>(row) % 2 ? 8.f : 0.f), 16.f) - 8.f, y = Mod(p.y, 16.f) - 8.f;
      return Cover(std::sqrt(x * x + y * y) - 3.f);
    };
  }
  if (name == "sparks") {
    // Embers drifting upwards: sparse specks with a soft halo, denser towards the bottom.
    return [h](Vector2 p) {
      // A speck may sit anywhere in its 18-pixel cell and its halo spills over the border, so the
      // eight neighbouring cells are searched too. Looking at the pixel's own cell alone would cut
      // specks off along cell edges.
      const int cx = static_cast<int>(std::floor(p.x / 18.f)), cy = static_cast<int>(std::floor(p.y / 18.f));
      float best = 0.f;
      for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
          const int gx = cx + ox, gy = cy + oy;
          const float centreY = (gy + Hash(gx, gy, 2)) * 18.f;
          // The share of cells that hold a speck grows from 35% at the top to 80% at the bottom of
          // the face.
          if (Hash(gx, gy, 1) > 0.35f + 0.45f * centreY / h) continue;
          const Vector2 c{(gx + Hash(gx, gy, 3)) * 18.f, centreY};
          const float r = 1.f + 1.8f * Hash(gx, gy, 4);
          const float d = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y));
          // The strongest speck wins instead of adding up, which keeps coverage within 1. The halo
          // counts outside the speck only, starting at 0.4 and falling to about 0.16 two pixels
          // further out.
          best = std::max({best, Cover(d - r), 0.4f * std::exp(-(d - r) * 0.45f) * (d > r ? 1.f : 0.f)});
        }
      }
      return best;
    };
  }
  // x + y is constant along a diagonal, so wrapping it gives slanted stripes. The ink lies where
  // the wrapped value is within 4 of 9, that is from 5 to 13 in each period of 18.
  if (name == "stripes") return [](Vector2 p) { return Cover(std::fabs(Mod(p.x + p.y, 18.f) - 9.f) - 4.f); };
  if (name == "vstripes") return [](Vector2 p) { return Cover(std::fabs(Mod(p.x - 6.f, 16.f) - 8.f) - 3.5f); };
  if (name == "bands") {
    return
        [](Vector2 p) { return Cover(std::fabs(Mod(p.y, 24.f) - 12.f) - 3.f) * (0.6f + 0.4f * std::sin(p.y * 0.05f)); };
  }
  if (name == "diamonds") {
    return [](Vector2 p) {
      // `u` and `v` measure the two families of diagonals. The smallest of the four values is the
      // distance along an axis to the nearest line of either family, so the crossing lines enclose
      // diamonds.
      const float u = Mod(p.x + p.y, 24.f), v = Mod(p.x - p.y, 24.f);
      return Cover(std::min({u, 24.f - u, v, 24.f - v}) - 1.2f);
    };
  }
  if (name == "checks") {
    return [](Vector2 p) {
      // Flooring before the cast keeps squares even across zero, where a plain cast would merge
      // the cells on both sides.
      const int parity = (static_cast<int>(std::floor(p.x / 16.f)) + static_cast<int>(std::floor(p.y / 16.f))) & 1;
      return parity ? 1.f : 0.f;
    };
  }
  if (name == "wisps") {
    // Smoke curling up from the ember glow: thin wavering strands that thin out towards the top.
    return [h](Vector2 p) {
      // Two sine waves of different lengths bend the strands, and the x term in the first puts
      // neighbouring strands out of step.
      const float sway = 7.f * std::sin(p.y * 0.05f + p.x * 0.02f) + 3.f * std::sin(p.y * 0.13f + 1.7f);
      const float strand = Cover(std::fabs(Mod(p.x + sway, 24.f) - 12.f) - 1.4f);
      return strand * (0.35f + 0.65f * Smooth(p.y / h));
    };
  }
  if (name == "grid") {
    return [](Vector2 p) {
      // The shift by 8 puts the lines at 8, 24, 40 and so on. A knot sits at the middle of each
      // square, where `u` and `v` are both 8, and reaches 80% ink at most.
      const float u = Mod(p.x - 8.f, 16.f), v = Mod(p.y - 8.f, 16.f);
      const float line = Cover(std::min({u, 16.f - u, v, 16.f - v}) - 0.6f);
      const float knot = Cover(std::sqrt((u - 8.f) * (u - 8.f) + (v - 8.f) * (v - 8.f)) - 1.6f);
      return std::max(line, knot * 0.8f);
    };
  }
  if (name == "waves") {
    return [](Vector2 p) {
      const float y = p.y + 4.f * std::sin(p.x * 2.f * kPi / 32.f);
      return Cover(std::fabs(Mod(y, 16.f) - 8.f) - 2.f);
    };
  }
  if (name == "scales") {
    return [](Vector2 p) {
      const float row = std::floor(p.y / 12.f);
      const float x = Mod(p.x + (static_cast<int>(row) % 2 ? 8.f : 0.f), 16.f) - 8.f;
      // The arc's centre lies 2 pixels above the row's lower edge, so `y` runs from -10 to 2
      // within a row. Keeping only negative `y` leaves the upper half of a circle of radius 8,
      // which fits inside its 12-pixel row.
      const float y = p.y - (row + 1.f) * 12.f + 2.f;
      return Cover(std::fabs(std::sqrt(x * x + y * y) - 8.f) - 1.1f) * (y < 0.f ? 1.f : 0.f);
    };
  }
  if (name == "stars") {
    // Four-pointed twinkles of different sizes.
    return [](Vector2 p) {
      const int cx = static_cast<int>(std::floor(p.x / 26.f)), cy = static_cast<int>(std::floor(p.y / 26.f));
      // Only the pixel's own cell is looked up here, so the centre is held to the middle 60% of
      // it, between 5.2 and 20.8 of the 26 pixels.
      const Vector2 c{(cx + 0.2f + 0.6f * Hash(cx, cy, 5)) * 26.f, (cy + 0.2f + 0.6f * Hash(cx, cy, 6)) * 26.f};
      const float r = 3.f + 4.f * Hash(cx, cy, 7);
      const float ax = std::fabs(p.x - c.x) / r, ay = std::fabs(p.y - c.y) / r;
      // The sum of square roots is 1 along a star with four inward-curving sides, less inside and
      // more outside. It reaches 1 at distance `r` along each axis, which puts the tips there.
      const float twinkle = std::sqrt(ax) + std::sqrt(ay);
      const float dot = Cover(std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y)) - 1.f);
      return std::max(Smooth((1.f - twinkle) * 3.f), dot);
    };
  }
  if (name == "chevrons") {
    // Folding x into a zigzag that repeats every 24 pixels before adding it to y bends level bands
    // into chevrons.
    return [](Vector2 p) { return Cover(std::fabs(Mod(p.y + std::fabs(Mod(p.x, 24.f) - 12.f), 18.f) - 9.f) - 3.f); };
  }
  if (name == "rings") {
    return [h](Vector2 p) {
      // The rings are centred 72% of the way down the face and fade to 40% of their strength at a
      // distance of `h`.
      const float d = std::sqrt((p.x - kW / 2.f) * (p.x - kW / 2.f) + (p.y - 0.72f * h) * (p.y - 0.72f * h));
      return Cover(std::fabs(Mod(d, 14.f) - 7.f) - 1.6f) * (1.f - 0.6f * Smooth(d / h));
    };
  }
  if (name == "flames") {
    return [h](Vector2 p) {
      // The flame height swings between 0.20 and 0.56 of the face, as the two waves add at most
      // 0.18 to the 0.38. The fade then takes 10 pixels to reach full ink.
      const float tongue = 0.38f * h + 0.12f * h * std::sin(p.x * 0.22f) + 0.06f * h * std::sin(p.x * 0.61f + 1.3f);
      return Smooth((p.y - (h - tongue)) / 10.f);
    };
  }
  if (name == "cracks") {
    // Glowing seams between cells: where the nearest two cell points are almost equally far.
    return [](Vector2 p) {
      const int cx = static_cast<int>(std::floor(p.x / 22.f)), cy = static_cast<int>(std::floor(p.y / 22.f));
      float first = 1e9f, second = 1e9f;
      for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
          const int gx = cx + ox, gy = cy + oy;
          const float dx = (gx + Hash(gx, gy, 8)) * 22.f - p.x, dy = (gy + Hash(gx, gy, 9)) * 22.f - p.y;
          const float d = std::sqrt(dx * dx + dy * dy);
          // The old nearest distance must move to `second` before it is overwritten. With
          // distances 9, 5 and 7 in turn, the pair ends as 5 and 7.
          if (d < first) {
            second = first;
            first = d;
          } else {
            second = std::min(second, d);
          }
        }
      }
      // On the border between two cells both distances are equal, so half their difference is 0
      // there and grows towards a cell's point, much like a distance to the seam.
      const float seam = (second - first) / 2.f;
      return std::max(Cover(seam - 0.9f), 0.35f * std::exp(-seam * 0.5f));
    };
  }
  throw std::runtime_error(where + ": unknown pattern \"" + name + "\"");
}

// `inkAlpha` starts at 0, so a pattern stays invisible unless the description also gives its
// strength.
struct FaceStyle {
  Color top, bottom, rim, ink, glow;
  float inkAlpha = 0.f;
  std::string pattern;
};

FaceStyle ReadFace(const json& entry, const std::string& where) {
  FaceStyle style;
  style.top = ColorOf(entry, "top", where);
  style.bottom = ColorOf(entry, "bottom", where);
  // The rim is read before the glow and the ink because it is the fallback for both.
  style.rim = ColorOf(entry, "rim", where);
  style.glow = ColorOr(entry, "glow", style.rim, where);
  style.ink = ColorOr(entry, "ink", style.rim, where);
  style.pattern = entry.contains("pattern") ? TextOf(entry, "pattern", where) : "plain";
  if (entry.contains("inkAlpha")) {
    if (!entry["inkAlpha"].is_number()) throw std::runtime_error(where + ".inkAlpha: not a number");
    // A strength outside 0..1 is pulled into range, while a value that isn't a number is refused.
    style.inkAlpha = std::clamp(entry["inkAlpha"].get<float>(), 0.f, 1.f);
  }
  return style;
}

// A card: gradient body, pattern, a gloss over its top, an ember glow along its bottom edge and a rim.
void PaintFace(ArtSet& set, const std::string& path, const FaceStyle& style, int height, const std::string& where) {
  const float h = static_cast<float>(height);
  constexpr float kRadius = 14.f;
  ArtCanvas canvas(TileArt::kTileWidth, height);
  // Built before any drawing, so an unknown pattern name throws before this picture reaches the
  // set.
  const Pattern pattern = MakePattern(style.pattern, h, where);
  // The card is inset by one pixel on all sides, which leaves room for its softened edge inside
  // the canvas. The rim and the dark edge below are measured from this same shape.
  const auto card = [h](Vector2 p) { return shape::RoundedBox(p, 1.f, 1.f, kW - 1.f, h - 1.f, kRadius); };
  canvas.Draw(card, [&](Vector2 p) {
    const float t = p.y / h;
    Color c = Mix(style.top, style.bottom, t);
    // The ink goes on before the gloss and the glow, so both tint the pattern along with the body.
    c = Mix(c, style.ink, style.inkAlpha * pattern(p));
    // The gloss covers the top 40% of the face but at most 60 pixels, a limit reached at a height
    // of 150. Taller faces thus get the same gloss depth.
    const float glossEnd = std::min(0.4f * h, 60.f);
    if (p.y < glossEnd) c = Mix(c, Color::white(), 0.22f * (1.f - p.y / glossEnd));
    // The glow fills the lowest 22 pixels: 65% at the bottom edge and about 33% at 11 pixels above
    // it.
    c = Mix(c, style.glow, 0.65f * Smooth(1.f - (h - p.y) / 22.f));
    // The body is made opaque even when the description's colours carry an alpha of their own.
    return c.WithAlpha(1.f);
  });
  // Taking the absolute value around -2.5 turns the card into a ring that runs from 1 to 4 pixels
  // inside its edge.
  canvas.Draw([&](Vector2 p) { return std::fabs(card(p) + 2.5f) - 1.5f; },
              [&](Vector2 p) { return Mix(style.rim, Darker(style.rim, 0.25f), p.y / h).WithAlpha(0.95f); });
  // A fine dark edge keeps light faces apart from each other on the board.
  canvas.Draw([&](Vector2 p) { return std::fabs(card(p) + 0.5f) - 0.5f; },
              [&](Vector2) { return Darker(style.bottom, 0.55f).WithAlpha(0.8f); });
  // These borders go with the picture: 16 at the sides, 26 below and 18 above. They take in the
  // corners, which end 15 pixels from the canvas edge, and the 22-pixel glow.
  const float top = 18.f, bottom = 26.f;
  set.Add(path, std::move(canvas), {kRadius + 2.f, bottom, kRadius + 2.f, top});
}

// ---- The character and its layers ------------------------------------------------------------

// Where the character stands on a tile-sized canvas.
constexpr Vector2 kHead{48.f, 56.f};
// The body and the hair both build on this centre and radius, so a change moves them together. The
// eyes and mouth have positions of their own and must be moved by hand.
constexpr float kHeadRadius = 21.f;
constexpr Vector2 kLeftEye{40.f, 57.f}, kRightEye{56.f, 57.f};
constexpr Vector2 kMouth{48.f, 66.f};

// The silhouette is the union of its parts, as min keeps the distance to the nearest one. Clothing
// repeats these coordinates slightly enlarged, for example 30.5 to 65.5 around the torso's 32 to
// 64, so a part moved here would show from under its clothes.
float BodyShape(Vector2 p) {
  float d = shape::Circle(p, kHead, kHeadRadius);
  // The head spans x = 27 to 69, so the ears are centred on its edge and show as half circles.
  d = std::min(d, shape::Circle(p, {27.f, 58.f}, 4.5f));
  d = std::min(d, shape::Circle(p, {69.f, 58.f}, 4.5f));
  d = std::min(d, shape::RoundedBox(p, 43.f, 72.f, 53.f, 84.f, 3.f));
  d = std::min(d, shape::RoundedBox(p, 32.f, 80.f, 64.f, 116.f, 9.f));
  d = std::min(d, shape::Capsule(p, {34.f, 86.f}, {25.f, 110.f}, 5.f));
  d = std::min(d, shape::Capsule(p, {62.f, 86.f}, {71.f, 110.f}, 5.f));
  d = std::min(d, shape::Capsule(p, {41.f, 112.f}, {41.f, 138.f}, 6.f));
  d = std::min(d, shape::Capsule(p, {55.f, 112.f}, {55.f, 138.f}, 6.f));
  d = std::min(d, shape::Ellipse(p, {39.f, 142.f}, 8.f, 4.5f));
  d = std::min(d, shape::Ellipse(p, {57.f, 142.f}, 8.f, 4.5f));
  return d;
}

ArtCanvas PaintBody(const ArtPalette& palette) {
  ArtCanvas canvas(TileArt::kTileWidth, TileArt::kTileHeight);
  // White so the image colour gives the skin; a grey outline and shade survive the tint as depth.
  const Color outline = palette("BodyOutline");
  // The outline is the same shape grown by 1.5 pixels and goes first; the body then covers all but
  // that margin.
  canvas.Draw([](Vector2 p) { return BodyShape(p) - 1.5f; }, [outline](Vector2) { return outline; });
  canvas.Draw(BodyShape, [](Vector2 p) {
    // The shade begins at the head's centre line and deepens to the right, reaching 12% at x = 78.
    const float shade = 0.12f * Smooth((p.x - kHead.x) / 30.f);
    return Color{1.f - shade, 1.f - shade, 1.f - shade, 1.f};
  });
  return canvas;
}

// The look of one item: its shape name, colours and an optional pattern in the trim colour, and
// the palette's colours for what every item shares.
struct ItemStyle {
  std::string shape;
  Color color, trim;
  // Stays empty for the "none" shape. Calling an empty std::function throws, so such a style must
  // not reach Cloth.
  Pattern pattern;
  float patternAlpha = 0.f;
  // Borrowed, not owned: the palette must outlive the style.
  const ArtPalette* palette = nullptr;
};

ItemStyle ReadItem(const json& entry, const ArtPalette& palette, const std::string& where) {
  ItemStyle style;
  style.palette = &palette;
  style.shape = TextOf(entry, "shape", where);
  // "none" needs no colours, so it returns before they are required. The pattern is still unset
  // here, and PaintItems has to test for this shape before it calls a painter.
  if (style.shape == "none") return style;
  style.color = ColorOf(entry, "color", where);
  style.trim = ColorOr(entry, "trim", Darker(style.color, 0.3f), where);
  const std::string pattern = entry.contains("pattern") ? TextOf(entry, "pattern", where) : "plain";
  style.pattern = MakePattern(pattern, kH, where);
  // The strength is fixed for items; unlike a face, an item has no "inkAlpha" entry to read.
  style.patternAlpha = pattern == "plain" ? 0.f : 0.55f;
  return style;
}

// Fills a piece of clothing: its colour with the pattern, shaded to one side, and an outline in trim.
template <typename Shape>
void Cloth(ArtCanvas& canvas, const ItemStyle& style, Shape piece) {
  // Drawn first and 1.2 pixels larger, so it remains visible as a thin border once the cloth lies
  // on top.
  canvas.Draw([&](Vector2 p) { return piece(p) - 1.2f; }, [&](Vector2) { return Darker(style.trim, 0.2f); });
  canvas.Draw(piece, [&](Vector2 p) {
    // The pattern is sampled in canvas coordinates, so it runs on unbroken between pieces joined
    // in one shape, such as a torso and its sleeves.
    Color c = Mix(style.color, style.trim, style.patternAlpha * style.pattern(p));
    // Shading starts at x = 52 and is full at x = 76, where the cloth is 17.5% darker: half of the
    // 35% step.
    return Mix(c, Darker(c, 0.35f), 0.5f * Smooth((p.x - 52.f) / 24.f));
  });
}

void PaintNone(ArtCanvas& canvas, const ArtPalette& palette) {
  // The nothing-worn entry's icon: a faint ring with a slash.
  const Color ink = palette("NothingWorn");
  // The absolute value makes a ring out of the circle, from radius 19 to 25.
  canvas.Draw(
      [](Vector2 p) {
        return std::fabs(shape::Circle(p, {48.f, 77.f}, 22.f)) - 3.f;
      },
      [&](Vector2) { return ink; });
  // The slash ends lie about 21 pixels from the ring's centre, so they run into the ring itself.
  canvas.Draw(
      [](Vector2 p) {
        return shape::Capsule(p, {33.f, 92.f}, {63.f, 62.f}, 3.f);
      },
      [&](Vector2) { return ink; });
}

void PaintBottom(ArtCanvas& canvas, const ItemStyle& s, const std::string& where) {
  // The waistband is drawn after the cloth and straddles its upper edge, which hides the outline
  // there.
  const auto band = [&](float y0, float y1) {
    canvas.Draw([=](Vector2 p) { return shape::RoundedBox(p, 31.f, y0, 65.f, y1, 2.f); },
                [&](Vector2) { return s.trim; });
  };
  if (s.shape == "shorts") {
    Cloth(canvas, s, [](Vector2 p) {
      return std::min(shape::RoundedBox(p, 31.f, 106.f, 48.f, 128.f, 3.f),
                      shape::RoundedBox(p, 48.f, 106.f, 65.f, 128.f, 3.f));
    });
    band(105.f, 111.f);
  } else if (s.shape == "trousers" || s.shape == "jeans") {
    // The legs overlap between x = 47.5 and 48.5, which joins them into one piece without a gap.
    Cloth(canvas, s, [](Vector2 p) {
      return std::min(shape::RoundedBox(p, 33.f, 106.f, 48.5f, 141.f, 3.f),
                      shape::RoundedBox(p, 47.5f, 106.f, 63.f, 141.f, 3.f));
    });
    band(105.f, 111.f);
    if (s.shape == "jeans") {
      for (const float x : {40.5f, 55.5f}) {
        canvas.Draw(
            [=](Vector2 p) {
              return shape::Capsule(p, {x, 114.f}, {x, 138.f}, 0.6f);
            },
            [&](Vector2) { return Mix(s.color, Color::white(), 0.45f); });
      }
    }
  } else if (s.shape == "leggings") {
    Cloth(canvas, s, [](Vector2 p) {
      // The legs follow the same centre lines as the body's, with a radius of 6.8 against 6, so
      // they hug the legs but still cover them.
      return std::min({shape::RoundedBox(p, 34.f, 106.f, 62.f, 116.f, 4.f),
                       shape::Capsule(p, {41.f, 112.f}, {41.f, 137.f}, 6.8f),
                       shape::Capsule(p, {55.f, 112.f}, {55.f, 137.f}, 6.8f)});
    });
  } else if (s.shape == "skirt" || s.shape == "kilt") {
    const std::vector<Vector2> skirt = {{33.f, 106.f}, {63.f, 106.f}, {73.f, 132.f}, {23.f, 132.f}};
    // Taking 1 off the distance grows the skirt by a pixel and rounds its corners.
    Cloth(canvas, s, [&](Vector2 p) { return shape::Polygon(p, skirt) - 1.f; });
    band(104.f, 110.f);
    if (s.shape == "kilt") {
      canvas.Draw(
          [](Vector2 p) {
            return shape::Capsule(p, {60.f, 112.f}, {62.f, 128.f}, 1.5f);
          },
          [&](Vector2) { return s.trim; });
    }
  } else if (s.shape == "tutu") {
    // The lower layer at 122 is drawn first, so the upper one at 114 overlaps it.
    for (const float y : {122.f, 114.f}) {
      Cloth(canvas, s, [=](Vector2 p) {
        const float frill = 1.8f * std::sin(p.x * 0.9f);
        return shape::Ellipse(p, {48.f, y}, 27.f, 8.f + frill * 0.3f);
      });
    }
    band(104.f, 110.f);
  } else {
    throw std::runtime_error(where + ": unknown bottom shape \"" + s.shape + "\"");
  }
}

void PaintTop(ArtCanvas& canvas, const ItemStyle& s, const std::string& where) {
  const auto torso = [](Vector2 p) { return shape::RoundedBox(p, 30.5f, 79.f, 65.5f, 113.f, 9.f); };
  // Both sleeve kinds follow the body's arms. The short ones stop at y = 99, the long ones at 109,
  // just before the arm's end point at 110.
  const auto shortSleeves = [](Vector2 p) {
    return std::min(shape::Capsule(p, {35.f, 86.f}, {28.f, 99.f}, 7.f),
                    shape::Capsule(p, {61.f, 86.f}, {68.f, 99.f}, 7.f));
  };
  const auto longSleeves = [](Vector2 p) {
    return std::min(shape::Capsule(p, {35.f, 86.f}, {25.5f, 109.f}, 6.5f),
                    shape::Capsule(p, {61.f, 86.f}, {70.5f, 109.f}, 6.5f));
  };
  const auto collar = [&](float halfWidth) {
    canvas.Draw(
        [=](Vector2 p) {
          // y grows downwards, so angles between 0 and pi lie below the centre and the arc hangs
          // under the neck.
          return shape::Arc(p, {48.f, 78.f}, 7.f, 0.2f, kPi - 0.2f, halfWidth);
        },
        [&](Vector2) { return s.trim; });
  };
  if (s.shape == "tee" || s.shape == "stripedtee") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(torso(p), shortSleeves(p)); });
    collar(1.6f);
  } else if (s.shape == "tank") {
    Cloth(canvas, s, [](Vector2 p) {
      return std::min({shape::RoundedBox(p, 34.f, 86.f, 62.f, 113.f, 7.f),
                       shape::Capsule(p, {38.f, 80.f}, {38.f, 90.f}, 2.5f),
                       shape::Capsule(p, {58.f, 80.f}, {58.f, 90.f}, 2.5f)});
    });
  } else if (s.shape == "hoodie") {
    // The hood goes on before the torso, so only the part above the shoulders remains visible.
    canvas.Draw([](Vector2 p) { return shape::Ellipse(p, {48.f, 80.f}, 16.f, 7.f); }, [&](Vector2) { return s.trim; });
    Cloth(canvas, s, [&](Vector2 p) { return std::min(torso(p), longSleeves(p)); });
    canvas.Draw([](Vector2 p) { return shape::RoundedBox(p, 38.f, 100.f, 58.f, 110.f, 4.f); },
                [&](Vector2) { return Darker(s.color, 0.15f); });
    for (const float x : {45.f, 51.f}) {
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Capsule(p, {x, 82.f}, {x, 92.f}, 0.9f);
          },
          [&](Vector2) { return s.trim; });
    }
  } else if (s.shape == "sweater") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(torso(p), longSleeves(p)); });
    collar(2.4f);
    canvas.Draw([](Vector2 p) { return shape::RoundedBox(p, 31.f, 109.f, 65.f, 113.f, 2.f); },
                [&](Vector2) { return s.trim; });
  } else if (s.shape == "jacket") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(torso(p), longSleeves(p)); });
    // The lapels, the front seam and the buttons are laid over the finished cloth in that order.
    const std::vector<Vector2> left = {{41.f, 79.f}, {48.f, 96.f}, {44.f, 100.f}, {37.f, 82.f}};
    const std::vector<Vector2> right = {{55.f, 79.f}, {59.f, 82.f}, {52.f, 100.f}, {48.f, 96.f}};
    canvas.Draw([&](Vector2 p) { return std::min(shape::Polygon(p, left), shape::Polygon(p, right)); },
                [&](Vector2) { return s.trim; });
    canvas.Draw(
        [](Vector2 p) {
          return shape::Capsule(p, {48.f, 98.f}, {48.f, 112.f}, 0.8f);
        },
        [&](Vector2) { return s.trim; });
    for (const float y : {102.f, 108.f}) {
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Circle(p, {51.5f, y}, 1.3f);
          },
          [&](Vector2) { return (*s.palette)("Glow"); });
    }
  } else if (s.shape == "scarf") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(torso(p), shortSleeves(p)); });
    // The scarf swaps the roles of the colours: the item's trim becomes its main colour, with a
    // darker trim for the outline. Its pattern has zero strength but must still be passed, because
    // Cloth calls it regardless.
    const ItemStyle wrap{s.shape, s.trim, Darker(s.trim, 0.3f), s.pattern, 0.f, s.palette};
    Cloth(canvas, wrap, [](Vector2 p) {
      return std::min(shape::Capsule(p, {36.f, 80.f}, {60.f, 80.f}, 4.5f),
                      shape::Capsule(p, {55.f, 82.f}, {58.f, 100.f}, 3.5f));
    });
  } else {
    throw std::runtime_error(where + ": unknown top shape \"" + s.shape + "\"");
  }
}

void PaintHair(ArtCanvas& canvas, const ItemStyle& s, const std::string& where) {
  // The cap over the top of the head, with a fringe of three curls.
  const auto cap = [](Vector2 p) {
    // The max with p.y - 49 cuts the circle off below y = 49, leaving a cap. The curls then reach
    // down to 53.5, above the eye centres at 57.
    float d = std::max(shape::Circle(p, kHead, kHeadRadius + 2.5f), p.y - 49.f);
    for (const float x : {38.f, 48.f, 58.f}) d = std::min(d, shape::Circle(p, {x, 47.f}, 6.5f));
    return std::max(d, shape::Circle(p, kHead, kHeadRadius + 2.5f));
  };
  // The highlight lies at the upper left of the head and is drawn at the end, over whichever style
  // was chosen.
  const auto shine = [&] {
    canvas.Draw([](Vector2 p) { return shape::Arc(p, kHead, kHeadRadius - 2.f, -2.5f, -1.9f, 1.5f); },
                [&](Vector2) { return Mix(s.color, Color::white(), 0.55f).WithAlpha(0.8f); });
  };
  if (s.shape == "short") {
    Cloth(canvas, s, cap);
  } else if (s.shape == "bob") {
    Cloth(canvas, s, [&](Vector2 p) {
      return std::min({cap(p), shape::RoundedBox(p, 23.f, 44.f, 33.f, 76.f, 5.f),
                       shape::RoundedBox(p, 63.f, 44.f, 73.f, 76.f, 5.f)});
    });
  } else if (s.shape == "long") {
    Cloth(canvas, s, [&](Vector2 p) {
      return std::min({cap(p), shape::Capsule(p, {28.f, 50.f}, {27.f, 96.f}, 6.f),
                       shape::Capsule(p, {68.f, 50.f}, {69.f, 96.f}, 6.f)});
    });
  } else if (s.shape == "spiky") {
    const std::vector<Vector2> spikes = {{26.f, 50.f}, {28.f, 26.f}, {38.f, 38.f}, {44.f, 20.f}, {52.f, 36.f},
                                         {62.f, 22.f}, {64.f, 38.f}, {74.f, 32.f}, {70.f, 50.f}};
    Cloth(canvas, s, [&](Vector2 p) { return std::min(cap(p), shape::Polygon(p, spikes)); });
  } else if (s.shape == "bun") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(cap(p), shape::Circle(p, {48.f, 29.f}, 10.f)); });
    canvas.Draw([](Vector2 p) { return shape::RoundedBox(p, 42.f, 36.f, 54.f, 40.f, 2.f); },
                [&](Vector2) { return s.trim; });
  } else if (s.shape == "pony") {
    Cloth(canvas, s, [&](Vector2 p) { return std::min(cap(p), shape::Capsule(p, {68.f, 44.f}, {79.f, 82.f}, 6.f)); });
    canvas.Draw([](Vector2 p) { return shape::Circle(p, {69.5f, 46.f}, 3.5f); }, [&](Vector2) { return s.trim; });
  } else if (s.shape == "curly") {
    Cloth(canvas, s, [](Vector2 p) {
      float d = 1e9f;
      for (int i = 0; i < 9; ++i) {
        // Nine curls run over the top of the head from left to right: i = 0 lies at angle pi, i =
        // 4 straight up and i = 8 at 2 pi. The large starting distance lets the first curl win the
        // min.
        const float angle = kPi + static_cast<float>(i) * kPi / 8.f;
        d = std::min(
            d, shape::Circle(p, {kHead.x + 21.f * std::cos(angle), kHead.y - 2.f + 21.f * std::sin(angle)}, 7.5f));
      }
      return std::min(d, std::max(shape::Circle(p, kHead, kHeadRadius + 1.f), p.y - 46.f));
    });
  } else {
    throw std::runtime_error(where + ": unknown hair shape \"" + s.shape + "\"");
  }
  shine();
}

void PaintEye(ArtCanvas& canvas, const ItemStyle& s, const std::string& where) {
  const auto ink = [&](Vector2) { return s.color; };
  // Runs a drawing once per eye with that eye's centre, so paired shapes are written once. "wink"
  // skips it because its eyes differ.
  const auto both = [&](auto&& one) {
    one(kLeftEye);
    one(kRightEye);
  };
  if (s.shape == "dots") {
    both([&](Vector2 c) { canvas.Draw([=](Vector2 p) { return shape::Circle(p, c, 2.8f); }, ink); });
  } else if (s.shape == "shine") {
    both([&](Vector2 c) {
      canvas.Draw([=](Vector2 p) { return shape::Ellipse(p, c, 4.f, 5.f); }, ink);
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Circle(p, {c.x + 1.3f, c.y - 1.8f}, 1.5f);
          },
          [](Vector2) { return Color::white(); });
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Ellipse(p, {c.x, c.y + 3.f}, 2.5f, 1.2f);
          },
          [&](Vector2) { return s.trim.WithAlpha(0.8f); });
    });
  } else if (s.shape == "happy") {
    both([&](Vector2 c) {
      // Negative angles lie above the centre, giving an upward bow; the centre is moved down 2
      // pixels to keep the bow near the eye line. "sleepy" mirrors both for a drooping lid.
      canvas.Draw([=](Vector2 p) { return shape::Arc(p, {c.x, c.y + 2.f}, 4.5f, -kPi + 0.3f, -0.3f, 1.3f); }, ink);
    });
  } else if (s.shape == "sleepy") {
    both([&](Vector2 c) {
      canvas.Draw([=](Vector2 p) { return shape::Arc(p, {c.x, c.y - 2.f}, 4.5f, 0.35f, kPi - 0.35f, 1.2f); }, ink);
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Capsule(p, {c.x - 3.f, c.y + 3.f}, {c.x - 4.5f, c.y + 5.f}, 0.6f);
          },
          ink);
    });
  } else if (s.shape == "stars") {
    both([&](Vector2 c) {
      const auto star = shape::StarPoints(c, 5.f, 2.2f);
      canvas.Draw([&](Vector2 p) { return shape::Polygon(p, star); }, ink);
    });
  } else if (s.shape == "wink") {
    canvas.Draw([](Vector2 p) { return shape::Circle(p, kLeftEye, 2.8f); }, ink);
    canvas.Draw(
        [](Vector2 p) {
          return shape::Arc(p, {kRightEye.x, kRightEye.y + 2.f}, 4.5f, -kPi + 0.3f, -0.3f, 1.3f);
        },
        ink);
  } else if (s.shape == "glasses") {
    both([&](Vector2 c) {
      // The tinted lens comes first, then the frame, then the pupil, so the tint doesn't dull the
      // other two.
      canvas.Draw([=](Vector2 p) { return shape::Circle(p, c, 6.5f); },
                  [](Vector2) { return Color::white().WithAlpha(0.35f); });
      canvas.Draw([=](Vector2 p) { return std::fabs(shape::Circle(p, c, 6.5f)) - 1.1f; },
                  [&](Vector2) { return s.trim; });
      canvas.Draw([=](Vector2 p) { return shape::Circle(p, c, 2.3f); }, ink);
    });
    canvas.Draw(
        [](Vector2 p) {
          // The bridge spans the 3-pixel gap between the lenses, whose inner edges are at x = 46.5
          // and 49.5.
          return shape::Arc(p, {48.f, 58.f}, 3.f, -kPi + 0.4f, -0.4f, 0.9f);
        },
        [&](Vector2) { return s.trim; });
  } else {
    throw std::runtime_error(where + ": unknown eye shape \"" + s.shape + "\"");
  }
}

void PaintLip(ArtCanvas& canvas, const ItemStyle& s, const std::string& where) {
  const auto ink = [&](Vector2) { return s.color; };
  const auto smile = [&] {
    canvas.Draw(
        [](Vector2 p) {
          // The arc's centre is 3 pixels above the mouth and its radius 5.5, so the lowest point
          // of the smile is at y = 68.5.
          return shape::Arc(p, {kMouth.x, kMouth.y - 3.f}, 5.5f, 0.45f, kPi - 0.45f, 1.2f);
        },
        ink);
  };
  const auto cheeks = [&] {
    for (const float x : {33.f, 63.f}) {
      canvas.Draw(
          [=](Vector2 p) {
            return shape::Ellipse(p, {x, 64.f}, 4.5f, 2.6f);
          },
          [&](Vector2) { return s.trim.WithAlpha(0.55f); });
    }
  };
  if (s.shape == "smile") {
    smile();
  } else if (s.shape == "blush") {
    smile();
    cheeks();
  } else if (s.shape == "grin") {
    canvas.Draw(
        [](Vector2 p) {
          // The max keeps only the part of the circle below y = 65, which gives an open mouth with
          // a flat upper edge for the teeth.
          return std::max(shape::Circle(p, {kMouth.x, kMouth.y - 1.f}, 6.f), kMouth.y - 1.f - p.y);
        },
        ink);
    canvas.Draw([](Vector2 p) { return shape::RoundedBox(p, 43.f, kMouth.y - 1.f, 53.f, kMouth.y + 1.2f, 0.8f); },
                [](Vector2) { return Color::white(); });
  } else if (s.shape == "oh") {
    canvas.Draw([](Vector2 p) { return shape::Ellipse(p, kMouth, 3.f, 3.8f); }, ink);
    canvas.Draw(
        [](Vector2 p) {
          return shape::Ellipse(p, {kMouth.x, kMouth.y + 1.f}, 1.8f, 2.f);
        },
        [&](Vector2) { return s.trim; });
  } else if (s.shape == "cat") {
    for (const float x : {45.f, 51.f}) {
      // Two arcs of radius 3, centred at 45 and 51, meet in the middle at x = 48.
      canvas.Draw([=](Vector2 p) { return shape::Arc(p, {x, kMouth.y - 2.f}, 3.f, 0.2f, kPi - 0.2f, 1.f); }, ink);
    }
  } else if (s.shape == "tongue") {
    // The smile goes first so that the tongue hangs over its line.
    smile();
    canvas.Draw(
        [](Vector2 p) {
          return shape::Ellipse(p, {50.f, kMouth.y + 2.8f}, 2.6f, 3.f);
        },
        [&](Vector2) { return s.trim; });
  } else if (s.shape == "lipstick") {
    canvas.Draw([](Vector2 p) { return shape::Ellipse(p, kMouth, 5.5f, 2.8f); }, ink);
    canvas.Draw(
        [](Vector2 p) {
          return shape::Capsule(p, {43.5f, kMouth.y}, {52.5f, kMouth.y}, 0.5f);
        },
        [&](Vector2) { return s.trim; });
    cheeks();
  } else {
    throw std::runtime_error(where + ": unknown lip shape \"" + s.shape + "\"");
  }
}

using ItemPainter = void (*)(ArtCanvas&, const ItemStyle&, const std::string&);

// A palette name the description gives (a shadow colour the game shows beside the picture).
std::string PaletteName(const json& entry, const char* key, const ArtPalette& palette, const std::string& where) {
  std::string name = TextOf(entry, key, where);
  try {
    // Called only to check that the palette knows the name; the colour is dropped. The mapping
    // stores the name, and an error is thrown again with its place in the description added.
    palette(name);
  } catch (const std::exception& e) {
    throw std::runtime_error(where + "." + key + ": " + e.what());
  }
  return name;
}

// Paints one part's items into `set` and returns their paths (and, when asked, their shadows).
json PaintItems(ArtSet& set, const json& items, const char* part, ItemPainter painter, const ArtPalette& palette,
                json* shadows = nullptr) {
  json paths = json::array();
  const json& list = ArrayOf(items, part, "items");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = std::string("items.") + part + "[" + std::to_string(i) + "]";
    const ItemStyle style = ReadItem(list[i], palette, where);
    // Done before the "none" case branches off, so the shadows stay in step with the paths: entry
    // i of one belongs to entry i of the other.
    if (shadows) shadows->push_back(PaletteName(list[i], "shadow", palette, where));
    ArtCanvas canvas(TileArt::kTileWidth, TileArt::kTileHeight);
    if (style.shape == "none") {
      PaintNone(canvas, palette);
    } else {
      painter(canvas, style, where);
    }
    // The number is the item's position in the description, so moving or inserting an entry
    // changes the paths of those after it.
    const std::string path = std::string("Art/Customize/") + part + "-" + std::to_string(i);
    set.Add(path, std::move(canvas));
    paths.push_back(path);
  }
  return paths;
}

}  // namespace

void PaintTileDesigns(ArtSet& set, const json& description, const ArtPalette& palette) {
  json mapping;
  json& tiles = mapping["tiles"] = json::array();
  const json& faces = ArrayOf(description, "tiles", "description");
  for (size_t i = 0; i < faces.size(); ++i) {
    const std::string where = "tiles[" + std::to_string(i) + "]";
    // Read once and painted at two heights. PaintFace builds the pattern anew for each, so
    // height-based ones such as "flames" fit both.
    const FaceStyle style = ReadFace(faces[i], where);
    const std::string normal = "Art/Tiles/tile-" + std::to_string(i), hold = "Art/Tiles/tile-long-" + std::to_string(i);
    PaintFace(set, normal, style, TileArt::kTileHeight, where);
    PaintFace(set, hold, style, TileArt::kLongHeight, where);
    tiles.push_back({{"normal", normal}, {"long", hold}, {"shadow", PaletteName(faces[i], "shadow", palette, where)}});
  }
  json& playerLong = mapping["playerLongTiles"] = json::array();
  // These faces exist in the long size only, and no shadow is read for them.
  const json& longTiles = ArrayOf(description, "playerLongTiles", "description");
  for (size_t i = 0; i < longTiles.size(); ++i) {
    const std::string where = "playerLongTiles[" + std::to_string(i) + "]";
    const std::string path = "Art/Customize/long-" + std::to_string(i);
    PaintFace(set, path, ReadFace(longTiles[i], where), TileArt::kLongHeight, where);
    playerLong.push_back(path);
  }
  const json& items = Member(description, "items", "description");
  json& parts = mapping["items"];
  // Only the tops collect shadows, so a "shadow" entry is required for each of them, including one
  // whose shape is "none".
  json topShadows = json::array();
  parts["ClothBottom"] = PaintItems(set, items, "ClothBottom", PaintBottom, palette);
  parts["ClothTop"] = PaintItems(set, items, "ClothTop", PaintTop, palette, &topShadows);
  parts["Hair"] = PaintItems(set, items, "Hair", PaintHair, palette);
  parts["Eye"] = PaintItems(set, items, "Eye", PaintEye, palette);
  parts["Lip"] = PaintItems(set, items, "Lip", PaintLip, palette);
  mapping["topShadows"] = std::move(topShadows);
  set.Add("Art/Customize/body", PaintBody(palette));
  mapping["body"] = "Art/Customize/body";
  // Added last, so a description that throws earlier leaves no mapping behind, although pictures
  // painted by then are already in the set.
  set.documents.push_back({std::string(TileArt::kResource) + ".json", std::move(mapping)});
}

}  // namespace emberglen::art
