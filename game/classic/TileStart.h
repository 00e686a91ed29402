#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/common/StartTile.h"
#include "song/GameMode.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// One start tile per play tempo: touching it starts the run at that tempo.
class TileStart : public StartTile {
 public:
  std::optional<GameMode> mode;
  engine::Text* difficultyText = nullptr;
  engine::Image* speedIcon = nullptr;
  // Indexed by ModeType.
  std::array<std::shared_ptr<engine::Sprite>, 2> difficultySprite;
  std::array<std::shared_ptr<engine::Sprite>, 2> speedIconSprite;

  void SetStartData(const GameMode& mode);
  std::optional<GameMode> StartMode() const override { return mode; }
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
};

}  // namespace emberglen
