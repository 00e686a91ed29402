/*
 * Carries out scene switches, at once or behind a loading panel. Both entry points pass through
 * BeginSwitch, which updates the scene types and hides the old scene. The new scene's object then
 * registers itself in currentScene, where the routine finds it for the show and load-complete
 * calls.
 */
#include "frame/SceneControlManager.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/LoadingText.h"
#include "frame/PopupManager.h"
#include "frame/SceneClass.h"
#include "frame/SceneLoading.h"
#include "song/InstrumentSamples.h"

namespace emberglen {

void SceneControlManager::Start() {
  if (SceneClass* scene = currentScene.get()) scene->OnSceneShow();
}

void SceneControlManager::OnDestroy() {
  // These are static and outlive the manager, so they are reset by hand.
  currentSceneType = SceneType::None;
  oldSceneType = SceneType::None;
}

// Both refusals come before any change, so a rejected request leaves the current scene untouched.
bool SceneControlManager::BeginSwitch(SceneType sceneType) {
  if (isSwitching()) return false;
  if (!engine::SceneManager::Has(ToString(sceneType))) {
    engine::Log::Warning(std::string("scene switch: no scene named ") + ToString(sceneType));
    return false;
  }
  // Must run before currentSceneType is overwritten, as the hint depends on the scene being left.
  // Going from Game to Lobby picks Try_Other.
  SetLoadingText(currentSceneType, sceneType);
  oldSceneType = currentSceneType;
  currentSceneType = sceneType;
  if (SceneClass* scene = currentScene.get()) scene->OnSceneHide();
  return true;
}

void SceneControlManager::LoadSceneAsync(SceneType sceneType, LoadingType loadType, float waitTime) {
  if (!BeginSwitch(sceneType)) return;
  loadSceneCoroutine = StartCoroutine(LoadSceneRoutine(sceneType, loadType, waitTime));
}

void SceneControlManager::LoadScene(SceneType sceneType) {
  if (!BeginSwitch(sceneType)) return;
  engine::SceneManager::LoadScene(ToString(sceneType));
}

void SceneControlManager::SetLoadingText(SceneType oldScene, SceneType newScene) {
  // The hint for every pair not listed below.
  LoadingTextType hint = LoadingTextType::Use_HeadPhone;
  if (oldScene == SceneType::Game && newScene == SceneType::Lobby)
    hint = LoadingTextType::Try_Other;
  else if (oldScene == SceneType::Lobby && newScene == SceneType::PVPGame)
    hint = LoadingTextType::PVP_High_Rank_More_Reward;
  else if (oldScene == SceneType::Lobby && newScene == SceneType::Game)
    hint = LoadingTextType::PVP_Can_Play_Other_Songs;
  LoadingText::loadingTextType = hint;
}

engine::Coroutine SceneControlManager::LoadSceneRoutine(SceneType sceneType, LoadingType loadType, float waitTime) {
  // Scenes are built whole at the end of a frame, so loading in the background is the request
  // itself, made once the wait is over.
  const int panel = static_cast<int>(loadType);
  if (sceneLoading) co_await sceneLoading->FadeOut(panel);
  // Open popups outlive a scene, so they are closed here, once the panel has covered them.
  PopupManager::Instance()->CloseAllPopup();
  co_await engine::Seconds{waitTime};
  // A run sounds its notes from the first touch: samples still being made come in first.
  if (sceneType == SceneType::Game && InstrumentSamples::HasInstance()) {
    InstrumentSamples* samples = InstrumentSamples::Instance();
    const std::string instrument = PlayerDataManager::Instance()->GetSelectedKeyName();
    if (samples->IsPreparing(instrument)) co_await samples->WaitReady(instrument);
  }

  // While the new scene is built its scene object registers itself as the current scene.
  engine::SceneManager::LoadScene(ToString(sceneType));
  while (engine::SceneManager::loadPending()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // currentScene is read afresh: it now refers to the new scene's object, not the one hidden in
  // BeginSwitch.
  if (SceneClass* scene = currentScene.get()) scene->OnSceneShow();

  if (sceneLoading) co_await sceneLoading->FadeIn(panel);
  if (SceneClass* scene = currentScene.get()) scene->OnSceneLoadComplete();
  // Cleared after OnSceneLoadComplete, so a switch requested inside that call is still dropped.
  loadSceneCoroutine = {};
  engine::Log::Info(std::string("scene ") + ToString(oldSceneType) + " -> " + ToString(currentSceneType));
}

}  // namespace emberglen
