#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "game/classic/Tile.h"
#include "game/classic/TileLabelScale.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// Laid after a continue: touching it resumes the run.
class TileReStart : public Tile {
 public:
  // Indexed by ModeType.
  std::array<std::shared_ptr<engine::Sprite>, 2> difficultySprite;

  void Init() override;
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

 protected:
  void Awake() override;

 private:
  TileLabelScale labelScale_;
};

}  // namespace emberglen
