#include "data/ArtPaths.h"
#include "tools/art/Painters.h"

namespace emberglen::art {
namespace {

using engine::Color;
using engine::Vector2;

// A four-pixel-wide column from `colorAt(t)`, t going 0 to 1 from the top row to the bottom one;
// images stretch it over the screen.
template <typename ColorAt>
ArtCanvas Column(int height, ColorAt colorAt) {
  ArtCanvas canvas(4, height);
  canvas.Fill([&](Vector2 p) { return colorAt((p.y - 0.5f) / static_cast<float>(height - 1)); });
  return canvas;
}

}  // namespace

void PaintBackdrops(ArtSet& set, const ArtPalette& palette) {
  // The title's sky: night at the top, dusk in the middle, the ember glow at the bottom.
  const Color night = palette("Night"), dusk = palette("Dusk"), ember = palette("EmberSky");
  set.Add(ArtPaths::kTitleSky, Column(128, [&](float t) {
            return t < 0.55f ? Color::Lerp(night, dusk, t / 0.55f) : Color::Lerp(dusk, ember, (t - 0.55f) / 0.45f);
          }));
  // The warm glow a run fades in as the song goes on: dusk above, embers below.
  const Color top = palette("EmberGradientTop"), bottom = palette("EmberGradientBottom");
  set.Add(ArtPaths::kEmberGradient, Column(64, [&](float t) { return Color::Lerp(top, bottom, t); }));
}

}  // namespace emberglen::art
