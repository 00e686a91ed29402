#include "frame/ApplicationManager.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/BackKeyRouter.h"
#include "engine/platform/Platform.h"
#include "frame/Popup.h"
#include "frame/PopupCommon.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"

namespace emberglen {

void ApplicationManager::OnApplicationStart() {
  const engine::Vector2 screen = engine::Platform::screenSize();
  resolution = {static_cast<int>(screen.x), static_cast<int>(screen.y), true, 60};
  engine::Log::Info("screen " + std::to_string(resolution.width) + " x " + std::to_string(resolution.height) +
                    ", full screen, " + std::to_string(resolution.refreshRate) + " Hz");
}

void ApplicationManager::Awake() {
  MonoSingleton::Awake();
  engine::BackKeyRouter::Register(engine::BackKeyLayer::Popup, *this, [this] { return BackButtonControl(); });
}

bool ApplicationManager::BackButtonControl() {
  // The loading panel covers the popup layer: a dialog opened now would be unseen, and a question
  // opened during the wait would outlive the switch's closing of the popups. The leaving scene
  // has nothing left to do with the key either.
  if (SceneControlManager::HasInstance() && SceneControlManager::Instance()->isSwitching()) return true;
  PopupManager* popups = PopupManager::Instance();
  if (Popup* popup = popups->GetCurrentPopup()) {
    // A closing popup has had its answer; one that may not close keeps the key all the same.
    if (popup->canBackButtonClose && !popup->isClosing()) popup->OnBackButtonPress();
    return true;
  }
  if (SceneControlManager::currentSceneType != SceneType::Lobby) return false;
  if (auto* question = dynamic_cast<PopupCommon*>(popups->Open(PopupType::PopupCommon))) {
    question->SetData(QuestionMessageType::Quit_Game, [] {
      if (engine::Engine::Exists()) engine::Engine::Get().Quit();
    });
  }
  return true;
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    SaveProgress();
    return;
  }
  if (PlayerDataManager::Instance()->IsNewSession()) onNewSessionResumed.Invoke();
}

void ApplicationManager::OnApplicationQuit() { SaveProgress(); }

void ApplicationManager::SaveProgress() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->SetLastVersionNumber();
  player->SetLastConnectTime();
  player->SaveData();
}

}  // namespace emberglen
