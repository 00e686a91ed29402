#pragma once

#include "engine/core/Coroutine.h"
#include "frame/SceneClass.h"

namespace emberglen {

// The first scene: brings up the persistent set, reports the launch, waits for the age gate and
// moves on to the lobby behind the title panel.
class SceneTitle : public SceneClass {
 public:
  static inline const char* const kSceneName = "Title";
  // False from the start of the title routine until the launch has been reported; the age gate
  // waits for it before it acts on the server's answer.
  static inline bool isInitComplete = false;

  SceneTitle() { sceneType = SceneType::Title; }

  static void Register();
  // The title screen, the scene object and the age gate.
  static void Build();

  // No currency overlays over the title.
  void SetCurrencyLayer() override;

 protected:
  // Replaces the base creation step: the title routine brings up the set and registers the scene.
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Coroutine TitleRoutine();

  bool routineStarted_ = false;
};

}  // namespace emberglen
