#pragma once

#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "song/GameMode.h"

namespace emberglen {

class BoardView;
class Tile;

// Plays a run the way a player would, through real pointer events: touches the chosen start tile,
// every current tile once it is in the lower half of the view, holds long tiles to their end, and
// collects bonus tiles and present boxes. Tests, benchmarks and demos use it.
class AutoPlayer : public engine::Behaviour {
 public:
  static constexpr int kFirstPointerId = 200;

  ModeType startMode = ModeType::Star;
  // The first tile of this row is left alone, so the run ends there.
  std::optional<int> missAtRow;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Finger {
    engine::Ref<Tile> tile;
    engine::Vector2 screen;
    bool holding = false;  // a long tile, lifted when its end has passed
    bool down = false;
  };

  void LiftFingers();
  void TouchTiles();
  bool IsHeld(const Tile* tile) const;
  bool Press(Tile& tile, bool hold, const BoardView& view);
  bool WantsTouch(const Tile& tile, const BoardView& view);
  bool IsLeftAlone(Tile& tile);

  std::array<Finger, 8> fingers_{};
  engine::Ref<Tile> leftAlone_;
};

}  // namespace emberglen
