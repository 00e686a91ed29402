#include <algorithm>

#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSide = 128.f;

}  // namespace

void PaintAppIcon(ArtSet& set, const ArtPalette& palette) {
  // The board in miniature: the night sky over four lanes, two tiles on their way down, and the
  // ember glow they fall into; it has to read at the size of a task bar.
  ArtCanvas c(static_cast<int>(kSide), static_cast<int>(kSide));
  constexpr auto plate = [](Vector2 p) { return shape::RoundedBox(p, 4.f, 4.f, kSide - 4.f, kSide - 4.f, 24.f); };
  const Color night = palette("Night"), dusk = palette("Dusk"), ember = palette("EmberSky");
  c.Draw(plate, [&](Vector2 p) {
    const float t = p.y / kSide;
    return t < 0.6f ? Color::Lerp(night, dusk, t / 0.6f) : Color::Lerp(dusk, ember, (t - 0.6f) / 0.4f);
  });
  const Color divider = palette("Divider");
  for (const float x : {38.f, 64.f, 90.f}) {
    c.Draw([&plate, x](Vector2 p) { return std::max(plate(p), std::abs(p.x - x) - 0.8f); },
           [&](Vector2) { return divider.WithAlpha(0.6f); });
  }
  const Color tile = palette("Tile"), rim = palette("Ember");
  const auto tileAt = [](float x0, float y0) {
    return [x0, y0](Vector2 p) { return shape::RoundedBox(p, x0, y0, x0 + 22.f, y0 + 40.f, 5.f); };
  };
  for (const Vector2 at : {Vector2{14.f, 22.f}, Vector2{66.f, 62.f}}) {
    const auto face = tileAt(at.x, at.y);
    c.Draw([&](Vector2 p) { return face(p) - 1.5f; }, [&](Vector2) { return rim; });
    c.Draw(face, [&](Vector2 p) { return Color::Lerp(Color::white(), tile, (p.y - at.y) / 40.f); });
  }
  c.Draw([&](Vector2 p) { return std::max(plate(p), kSide - 22.f - p.y); },
         [&](Vector2 p) { return palette("Glow").WithAlpha(std::clamp((p.y - (kSide - 22.f)) / 18.f, 0.f, 1.f) * 0.7f); });
  set.Add(ArtPaths::kWindowIcon, std::move(c));
}

}  // namespace emberglen::art
