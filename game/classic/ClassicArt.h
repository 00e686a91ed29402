#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The pictures of the classic board, committed by the art tool and loaded once per engine.
class ClassicArt {
 public:
  // White shapes, tinted by the image colour.
  static std::shared_ptr<engine::Sprite> Star();
  static std::shared_ptr<engine::Sprite> Crown();
  static std::shared_ptr<engine::Sprite> Replay();
  // Coloured pictures, shown untinted.
  static std::shared_ptr<engine::Sprite> Jewel();
  static std::shared_ptr<engine::Sprite> PresentBox();
  // The wide tile's face: a white card over the middle half of a picture twice the tile's height,
  // in proportion for one row of two columns.
  static std::shared_ptr<engine::Sprite> WideFace();
  // The start tile's face for a mode (0 Star, 1 Crown): a nine-sliced gradient card.
  static std::shared_ptr<engine::Sprite> StartFace(int modeType);
};

}  // namespace emberglen
