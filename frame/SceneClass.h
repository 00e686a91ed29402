#pragma once

#include "engine/core/Behaviour.h"
#include "frame/SceneType.h"

namespace emberglen {

// Base of every scene object. When it is created it makes sure the persistent object set exists
// and becomes the current scene; SetCurrencyLayer is the currency overlay state the scene wants
// while no popup overrides it.
class SceneClass : public engine::Behaviour {
 public:
  SceneType sceneType = SceneType::None;
  // Set once a scene object found the persistent set already there.
  static inline bool isLoadedFirstObject = false;

  virtual void OnSceneHide() {}
  // Called once the scene has been switched to; the base sets the currency layer.
  virtual void OnSceneShow();
  virtual void OnSceneLoadComplete() {}
  // Jewel counter under the popups with touch, get-jewels-by-ad button under the popups.
  virtual void SetCurrencyLayer();

  // Brings up the persistent object set unless it is already there.
  static void LoadFirstObject();

 protected:
  // The creation step: the persistent set, then registration as the current scene.
  void Awake() override;
};

}  // namespace emberglen
