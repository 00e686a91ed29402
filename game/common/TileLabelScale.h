#pragma once

#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

// The labels of a tile as built for one picture width, rescaled whenever the tile is sized, from
// the built sizes so repeated resizing never compounds.
class TileLabelScale {
 public:
  void Capture(engine::GameObject& tile, const engine::Image* picture);
  // `pictureWidth` is the width the tile's picture has now.
  void Apply(float pictureWidth);

 private:
  std::vector<std::pair<engine::Text*, float>> sizes_;
  float originWidth_ = 0.f;
};

}  // namespace emberglen
