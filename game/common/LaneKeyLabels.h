#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/common/LaneKeyBindings.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

class BoardCore;

// The lane keys written at the foot of the board's columns, for a player who may not know them: a
// run laid on one of the record's first runs, or after a run played from the keyboard, shows them
// until it has been under way a moment, then they fade.
class LaneKeyLabels : public engine::Behaviour {
 public:
  // Runs started on the record before the keys stop showing by themselves.
  static constexpr int kFirstRuns = 3;
  static constexpr float kShownSeconds = 3.f;
  static constexpr float kFadeSeconds = 0.6f;
  static constexpr engine::Vector2 kChipSize{132.f, 104.f};
  static constexpr float kBottomMargin = 40.f;

  BoardCore* board = nullptr;
  engine::CanvasGroup* group = nullptr;
  std::array<engine::Text*, LaneKeyBindings::kLanes> labels{};

  // The labels over the whole of `view`, one chip per column with the key bound to it, hidden.
  static LaneKeyLabels* Create(engine::GameObject* view);

  // Called by the board each time it lays a new run.
  void RunLaid();
  bool IsShowing() const;

 private:
  engine::Coroutine ShowUntilUnderWay();

  engine::CoroutineHandle showing_;
};

}  // namespace emberglen
