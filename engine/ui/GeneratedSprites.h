#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/resources/Sprite.h"

namespace engine {

// Plain shapes drawn from pixels at first use, white so an Image's colour tints them, with
// anti-aliased edges. One cache per engine, kept by its UiSystem, so textures never outlive it.
class GeneratedSprites {
 public:
  // The running engine's cache; needs the UiSystem (installed with the default systems).
  static GeneratedSprites& Get();

  std::shared_ptr<Sprite> WhiteSquare();
  // A nine-slice rounded rectangle: corners of `radius` pixels, border of the same size.
  std::shared_ptr<Sprite> RoundedRect(int radius);
  std::shared_ptr<Sprite> Circle(int diameter);
  // A rounded rectangle blurred over `blur` pixels, nine-sliced so it stretches under any panel.
  std::shared_ptr<Sprite> SoftShadow(int radius, int blur);

 private:
  std::shared_ptr<Sprite> white_;
  std::map<int, std::shared_ptr<Sprite>> rounded_;
  std::map<int, std::shared_ptr<Sprite>> circles_;
  std::map<std::pair<int, int>, std::shared_ptr<Sprite>> shadows_;
};

}  // namespace engine
