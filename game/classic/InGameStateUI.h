#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

namespace emberglen {

class TierUI;

// The score label of a run, and the tier reached shown in its place for a moment.
class InGameStateUI : public engine::Behaviour {
 public:
  TierUI* tierUI = nullptr;
  engine::Text* textScore = nullptr;
  engine::Sequence textTweenSequence;
  engine::CoroutineHandle currentCoroutine;

  void ShowTier(int tier);
  void ResetScore();
  // Shows the score and pulses the label.
  void SetScore(int score);

 protected:
  void Awake() override;

 private:
  engine::Coroutine ShowTierRoutine(int tier);
  void ShowNumber(int score);
};

}  // namespace emberglen
