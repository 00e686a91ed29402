#pragma once

#include <array>
#include <memory>

#include "game/common/RestartTile.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// The classic restart tile wears the face of the tempo the run was started at.
class TileReStart : public RestartTile {
 public:
  // Indexed by ModeType.
  std::array<std::shared_ptr<engine::Sprite>, 2> difficultySprite;

  void Init() override;
};

}  // namespace emberglen
