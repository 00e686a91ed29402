#include "frame/ApplicationManager.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "frame/Popup.h"
#include "frame/PopupCommon.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen {

void ApplicationManager::OnApplicationStart() {
  const engine::Vector2 screen = engine::Platform::screenSize();
  resolution = {static_cast<int>(screen.x), static_cast<int>(screen.y), true, 60};
  engine::Log::Info("screen " + std::to_string(resolution.width) + " x " + std::to_string(resolution.height) +
                    ", full screen, " + std::to_string(resolution.refreshRate) + " Hz");
}

void ApplicationManager::Update() { BackButtonControl(); }

void ApplicationManager::BackButtonControl() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The loading panel covers the popup layer: a dialog opened now would be unseen, and a question
  // opened during the wait would outlive the switch's closing of the popups.
  if (SceneControlManager::HasInstance() && SceneControlManager::Instance()->isSwitching()) return;
  if (adsdk::MobileAds::IsFullScreenAdOpen()) return;
  PopupManager* popups = PopupManager::Instance();
  if (Popup* popup = popups->GetCurrentPopup()) {
    if (popup->canBackButtonClose) popup->OnBackButtonPress();
    return;
  }
  if (SceneControlManager::currentSceneType != SceneType::Lobby) return;
  if (auto* question = dynamic_cast<PopupCommon*>(popups->Open(PopupType::PopupCommon))) {
    question->SetData(QuestionMessageType::Quit_Game, [] {
      if (engine::Engine::Exists()) engine::Engine::Get().Quit();
    });
  }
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
