#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

namespace emberglen {

class TierUI;

// The speed run's texts: the score in songs (two decimals, pulsing as it moves), the world record
// and the player's best on the ready screen, the "faster" announcement at each speed-up, and the
// tier widget of the tempo steps gained.
class SpeedChallengeUI : public engine::Behaviour {
 public:
  engine::Text* textScore = nullptr;
  engine::Text* textWorldRecord = nullptr;
  engine::Text* textMyRecord = nullptr;
  engine::Text* textMoreFaster = nullptr;
  TierUI* tierUI = nullptr;
  engine::Sequence textScoreTweenSequence;
  engine::Sequence textMoreFasterTweenSequence;

  void Init();
  void SetScore(float score);
  void ShowTextMoreFaster(int step);
  // The tier widget with the steps gained; the scale's top once past it.
  void ShowTier(int tier);

 protected:
  void Awake() override;

 private:
  // The four announcements in the player's language, looked up once: a speed-up mid-run must not
  // allocate.
  std::array<std::string, 4> stepTexts_;
};

}  // namespace emberglen
