#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The white pictures of the continue offer and the result, tinted by their image colour,
// committed by the art tool like the board's art.
class ResultArt {
 public:
  // A full ring, for the radial countdown.
  static std::shared_ptr<engine::Sprite> Ring();
  static std::shared_ptr<engine::Sprite> Heart();
  static std::shared_ptr<engine::Sprite> HeartOutline();
  // A right-pointing triangle: play buttons and the advert mark.
  static std::shared_ptr<engine::Sprite> Play();
  // A house: the lobby button.
  static std::shared_ptr<engine::Sprite> Home();
};

}  // namespace emberglen
