#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/classic/Tile.h"
#include "game/classic/TileLabelScale.h"
#include "song/GameMode.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// Two columns wide, one per play tempo: touching it starts the run at that tempo.
class TileStart : public Tile {
 public:
  std::optional<GameMode> mode;
  engine::Text* difficultyText = nullptr;
  engine::Image* speedIcon = nullptr;
  // Indexed by ModeType.
  std::array<std::shared_ptr<engine::Sprite>, 2> difficultySprite;
  std::array<std::shared_ptr<engine::Sprite>, 2> speedIconSprite;

  void SetStartData(const GameMode& mode);

  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

 protected:
  void Awake() override;

 private:
  TileLabelScale labelScale_;
};

}  // namespace emberglen
