#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace emberglen {

// The full-screen panels that cover a scene switch, drawn above every other layer. Each panel is
// inactive while not in use; its opacity is driven by the fades.
class SceneLoading : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 30;

  engine::CanvasGroup* defaultPanel = nullptr;
  engine::CanvasGroup* titlePanel = nullptr;
  engine::CanvasGroup* tutorialGamePlayPanel = nullptr;
  float fadeDuration = 0.5f;

  // Type 1 the default panel, 2 the title panel, 3 the tutorial panel; none for any other.
  engine::CanvasGroup* Panel(int type) const;
  // Shows the panel and brings it to full opacity over fadeDuration; the title panel starts opaque.
  engine::Coroutine FadeOut(int type);
  // From opaque to clear over fadeDuration, then hides the panel.
  engine::Coroutine FadeIn(int type);

  // The loading layer with its three panels, kept across scenes.
  static SceneLoading* Create();
};

}  // namespace emberglen
