#include "services/SceneTitle.h"

#include "engine/core/SceneManager.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"
#include "services/AppEventManager.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"

namespace emberglen {

void SceneTitle::Register() { engine::SceneManager::Register(kSceneName, Build); }

void SceneTitle::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->HideJewelCurrencyLayer();
  ui->HideGetJewelByAdLayer();
}

void SceneTitle::Awake() { isInitComplete = false; }

// Routines start only on a live behaviour, which the object is from OnEnable on.
void SceneTitle::OnEnable() {
  if (routineStarted_) return;
  routineStarted_ = true;
  StartCoroutine(TitleRoutine());
}

engine::Coroutine SceneTitle::TitleRoutine() {
  isInitComplete = false;
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};

  LoadFirstObject();
  SceneControlManager::currentScene = this;
  SceneControlManager::currentSceneType = SceneType::Title;
  for (int i = 0; i < 2; ++i) co_await engine::NextFrame{};

  AppEventManager::Instance()->SendAppEventByLaunch();
  isInitComplete = true;

  // The gate's acceptance also starts the ads, through its completion actions.
  while (!PopupOvGoogleFamiliesPolicy::IsComplete) co_await engine::NextFrame{};
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Title, 3.f);
}

}  // namespace emberglen
