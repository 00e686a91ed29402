#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "game/common/LaneKeyBindings.h"

namespace engine {
class Graphic;
}

namespace emberglen {

class BoardCore;

// Plays the board from the keyboard: a lane key is a finger put down in that column, on the lowest
// uncleared tile there (or the lowest row of the view when the column is empty), and its release
// lifts the finger, so holds work. The events go through the same event system a finger uses.
//
// The keys belong to the board alone: with a dialog or an advert over it they do nothing, and a
// press goes down only where it lands on the board itself. While the run is stopped a key touches
// only a start or restart tile in its column, which is how a keyboard player starts and resumes.
class KeyboardLanes : public engine::Behaviour {
 public:
  // Pointer ids of the lanes, clear of the mouse (0) and of fingers (1 and up).
  static constexpr int kFirstPointerId = 100;

  LaneKeyBindings bindings;

  // Whether a lane key has touched a board since the last call; the count starts again.
  static bool TakeKeysUsed() { return std::exchange(keysUsed_, false); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnKey(const engine::KeyEvent& event);
  void Press(int lane);
  // A finger event for the lane at the point where its key went down.
  void Send(engine::PointerEvent::Type type, int lane) const;
  // Where a finger for the lane would go, if the board takes one there now.
  std::optional<engine::Vector2> LaneTouchPoint(const BoardCore& board, int lane) const;
  bool LandsOnBoard(engine::Vector2 screenPoint);
  static bool IsBoardCovered();

  static inline bool keysUsed_ = false;

  int listener_ = 0;
  std::array<bool, LaneKeyBindings::kLanes> down_{};
  std::array<engine::Vector2, LaneKeyBindings::kLanes> pressedAt_{};
  std::vector<engine::Graphic*> hits_;
};

}  // namespace emberglen
