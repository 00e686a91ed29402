#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace emberglen {

// Base of every scene object. The scene's object becomes the current scene when it wakes; its
// SetCurrencyLayer is the currency overlay state the scene wants while no popup overrides it.
class SceneClass : public engine::Behaviour {
 public:
  // The scene object now active; empty before the first scene object wakes and after it is gone.
  static inline engine::Ref<SceneClass> currentScene;

  // Jewel counter under the popups with touch, get-jewels-by-ad button under the popups.
  virtual void SetCurrencyLayer();

 protected:
  void Awake() override;
};

}  // namespace emberglen
