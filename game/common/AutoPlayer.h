#pragma once

#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "song/GameMode.h"

namespace emberglen {

class BoardCore;
class BoardTile;
class BoardView;

// Plays a run on the current board, whatever the mode, the way a player would, through real pointer
// events: touches the start tile (of the chosen tempo where start tiles carry one), every current
// tile once it is in the lower half of the view, holds long tiles to their end, and collects the
// tiles that may be taken in any order. Tests, benchmarks and demos use it.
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
    engine::Ref<BoardTile> tile;
    engine::Vector2 screen;
    bool holding = false;  // a long tile, lifted when its end has passed
    bool down = false;
  };

  void LiftFingers(const BoardCore& board);
  void TouchTiles(BoardCore& board);
  bool IsHeld(const BoardTile* tile) const;
  bool Press(BoardTile& tile, bool hold, const BoardView& view);
  bool WantsTouch(const BoardTile& tile, const BoardCore& board, const BoardView& view) const;
  bool IsLeftAlone(BoardTile& tile);

  std::array<Finger, 8> fingers_{};
  engine::Ref<BoardTile> leftAlone_;
};

}  // namespace emberglen
