#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// A tile's picture: the selected design's when it has one, else the face the template built. A
// design's picture is a nine-slice drawn untinted, its borders scaled as on a one-column tile, so
// every tile of the board has the same rim and corners and only the middle stretches.
class TileFace {
 public:
  // Remembers `image` as built, with `builtSprite` as its face, on a tile `columns` wide.
  void Bind(engine::Image* image, std::shared_ptr<engine::Sprite> builtSprite, int columns = 1);
  // A design's picture, or the built face when there is none.
  void Show(std::shared_ptr<engine::Sprite> picture);
  // Keeps a design picture's borders in proportion after the image is resized.
  void Fit();

  bool showsDesign() const { return showsDesign_; }

 private:
  engine::Image* image_ = nullptr;
  std::shared_ptr<engine::Sprite> builtSprite_;
  engine::Color builtColor_;
  engine::Image::Type builtType_ = engine::Image::Type::Simple;
  float builtMultiplier_ = 1.f;
  int columns_ = 1;
  bool showsDesign_ = false;
};

}  // namespace emberglen
