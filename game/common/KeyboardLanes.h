#pragma once

#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "game/common/LaneKeyBindings.h"

namespace emberglen {

// Plays the board from the keyboard: a lane key is a finger put down in that column, on the lowest
// uncleared tile there (or the lowest row of the view when the column is empty), and its release
// lifts the finger, so holds work. The events go through the same event system a finger uses.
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
  engine::Vector2 LaneTouchPoint(int lane) const;

  static inline bool keysUsed_ = false;

  int listener_ = 0;
  std::array<bool, LaneKeyBindings::kLanes> down_{};
  std::array<engine::Vector2, LaneKeyBindings::kLanes> pressedAt_{};
};

}  // namespace emberglen
