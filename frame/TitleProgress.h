#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Provider.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

// The thin ember bar along the title's foot while start-up prepares what it put off and the first
// instrument samples are made: it fills as they get on, a spark breathes at its end so the screen
// never looks stalled, and it fades away once everything asked for is made.
class TitleProgress : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.4f;
  // Under the loading hint and over the version line, on the title and its loading panel alike.
  static constexpr float kTitleY = -680.f;
  // How far start-up's preparation is, samples included, while it runs; without an answer the bar
  // follows the sample worker alone.
  static inline engine::Provider<float()> startupFraction;

  // The bar, its fill and its spark, on `parent`, `y` units from its centre.
  static TitleProgress* Build(engine::GameObject* parent, float y);

  engine::CanvasGroup* group = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* spark = nullptr;

  // What the bar shows, easing towards the worker's fraction.
  float shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  float shown_ = 0.f;
  float breath_ = 0.f;
};

}  // namespace emberglen
