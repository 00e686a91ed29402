#pragma once

#include <memory>

#include "data/Difficulty.h"
#include "data/TagType.h"
#include "data/UnlockType.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// The shared picture table of the lists and result screens, committed by the art tool.
class UISpriteLink {
 public:
  // Pictures of chart positions: 1st, 2nd, 3rd, then one for every later position.
  static constexpr int kRankImageCount = 4;

  static std::shared_ptr<engine::Sprite> jewel();
  static std::shared_ptr<engine::Sprite> rankUp();
  static std::shared_ptr<engine::Sprite> rankDown();
  // The picture of chart position `position` (0 first); the last one past the list.
  static std::shared_ptr<engine::Sprite> rankTop(int position);
  // None for TagType::None.
  static std::shared_ptr<engine::Sprite> tagImage(TagType tag);
  // None for UnlockType::Free.
  static std::shared_ptr<engine::Sprite> unlockImage(UnlockType unlock);
  // A coloured pill, untinted, sized for a one-word label.
  static std::shared_ptr<engine::Sprite> difficultyImage(Difficulty difficulty);
  static std::shared_ptr<engine::Sprite> lockImage();
  static std::shared_ptr<engine::Sprite> checkImage();
};

}  // namespace emberglen
