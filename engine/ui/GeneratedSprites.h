#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/Sprite.h"

namespace engine {

// Plain white shapes with anti-aliased edges, so an Image's colour tints them. The art tool draws
// each once into assets/Art/engine; a request of any size is served by the nearest committed
// picture, rescaled, so no size needs a picture of its own. One cache per engine, kept by its
// UiSystem, so the views never outlive its textures.
class GeneratedSprites {
 public:
  // The committed pictures: rounded rectangles by corner radius, circles by diameter, and soft
  // shadows by the blur's share of their fixed edge (in sixteenths), all in pixels.
  static constexpr std::array<int, 6> kRoundedRadii = {4, 8, 16, 32, 64, 128};
  static constexpr std::array<int, 4> kCircleDiameters = {32, 64, 128, 256};
  static constexpr std::array<int, 7> kShadowBlurSixteenths = {4, 5, 6, 7, 8, 9, 10};
  // A blur is smooth, so a small picture stretches over shadows of any size.
  static constexpr int kShadowEdge = 48;
  static constexpr const char* kWhitePath = "Art/engine/white";
  // The ring around the control with the keyboard focus: a circle's outline of this radius and
  // stroke in pixels, nine-sliced at its radius, so a pill-shaped button gets a pill-shaped ring and
  // a rectangle smaller than the circle a thinner copy of it.
  static constexpr int kFocusRingRadius = 80;
  static constexpr int kFocusRingStroke = 8;
  static constexpr const char* kFocusRingPath = "Art/engine/focus-ring";
  static std::string RoundedPath(int radius);
  static std::string CirclePath(int diameter);
  static std::string ShadowPath(int blurSixteenths);

  // The running engine's cache; needs the UiSystem (installed with the default systems).
  static GeneratedSprites& Get();

  std::shared_ptr<Sprite> WhiteSquare();
  // A nine-slice rounded rectangle: corners of `radius` canvas units, border of the same size.
  std::shared_ptr<Sprite> RoundedRect(int radius);
  std::shared_ptr<Sprite> Circle(int diameter);
  // A rounded rectangle blurred over `blur` units, nine-sliced so it stretches under any panel.
  std::shared_ptr<Sprite> SoftShadow(int radius, int blur);
  // Drawn at one canvas unit per pixel.
  std::shared_ptr<Sprite> FocusRing();

 private:
  std::map<int, std::shared_ptr<Sprite>> rounded_;
  std::map<int, std::shared_ptr<Sprite>> circles_;
  std::map<std::pair<int, int>, std::shared_ptr<Sprite>> shadows_;
};

}  // namespace engine
