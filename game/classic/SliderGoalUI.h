#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// A goal marker on a progress slider: its picture, the goal (or reached) text, and a pop when the
// slider arrives exactly at the goal.
class SliderGoalUI : public engine::Behaviour {
 public:
  static constexpr float kPopFromScale = 0.4f;
  static constexpr float kPopDuration = 0.2f;

  engine::Image* image = nullptr;
  engine::Text* text = nullptr;

  // The marker sits at the goal's place along the slider, half way up.
  void SetData(std::shared_ptr<engine::Sprite> sprite, int goal, const engine::Slider& slider,
               const std::string& goalKey, const std::string& completeKey);

 private:
  void PlayPop();

  // Made at the first pop and replayed after.
  engine::Tween popTween_;
};

}  // namespace emberglen
