#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace emberglen {

// The play-bonus meter on the classic result: a bar of the points toward the next bonus, the
// points over the goal, and a glow while the bonus can be cashed.
class PlayBonusSlider : public engine::Behaviour {
 public:
  static constexpr float kRiseRate = 2.f;
  static constexpr int kShownPointLimit = 100;

  engine::Slider* slider = nullptr;
  // The points, in the meter's yellow; the goal follows in goalText as "/5".
  engine::Text* currentStateText = nullptr;
  engine::Text* goalText = nullptr;
  // Stands for the meter's "CanReceive" state: shown while the bonus can be cashed.
  engine::GameObject* canReceiveGlow = nullptr;
  bool canReceive = false;

  // With animation the bar rises smoothly from where it stands to `point`.
  void SetData(int point, bool isAnimation);

 private:
  engine::Coroutine Rise(float point);

  engine::CoroutineHandle rise_;
};

}  // namespace emberglen
