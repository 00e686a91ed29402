#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/MonoSingleton.h"
#include "frame/SceneType.h"

namespace emberglen {

class SceneClass;
class SceneLoading;

// Moves the player between scenes behind the loading panels. One switch at a time: a request
// while one runs is dropped.
class SceneControlManager : public engine::MonoSingleton<SceneControlManager> {
 public:
  // Class-wide so that a scene object can register before the persistent set is up (a scene
  // opened on its own in a test); one run has one of each.
  static inline engine::Ref<SceneClass> currentScene;
  static inline SceneType currentSceneType = SceneType::None;
  static inline SceneType oldSceneType = SceneType::None;

  SceneLoading* sceneLoading = nullptr;
  // Set exactly while a switch runs.
  engine::CoroutineHandle loadSceneCoroutine;

  // The scene switch: the panel of `loadType` fades in over the old scene, the popups close, then
  // `waitTime` seconds of game time pass before the new scene is built and the panel fades out.
  // A scene that is not registered is refused (logged).
  void LoadSceneAsync(SceneType sceneType, LoadingType loadType, float waitTime);
  // The same bookkeeping, then the scene at once, without panel or wait.
  void LoadScene(SceneType sceneType);
  // Picks the hint the loading panels show for a switch from `oldScene` to `newScene`.
  static void SetLoadingText(SceneType oldScene, SceneType newScene);
  bool isSwitching() const { return static_cast<bool>(loadSceneCoroutine); }

 protected:
  // The scene already registered gets its show call (the title scene's only one).
  void Start() override;
  void OnDestroy() override;

 private:
  // False, with a log line, when no switch may start now.
  bool BeginSwitch(SceneType sceneType);
  engine::Coroutine LoadSceneRoutine(SceneType sceneType, LoadingType loadType, float waitTime);
};

}  // namespace emberglen
