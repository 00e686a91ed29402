#pragma once

#include <optional>

#include "game/common/BoardTile.h"
#include "game/common/TileLabelScale.h"
#include "song/GameMode.h"

namespace emberglen {

// Two columns wide, laid before the run: touching it starts the run.
class StartTile : public BoardTile {
 public:
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;
  int Columns() const override { return 2; }

  // The tempo the tile starts the run at; none where the run sets its own.
  virtual std::optional<GameMode> StartMode() const { return std::nullopt; }

 protected:
  void Awake() override;

 private:
  TileLabelScale labelScale_;
};

}  // namespace emberglen
