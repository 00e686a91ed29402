/*
 * Assembles the lobby's object tree when its scene loads and runs the steps due each time it is
 * shown. Register ties Build to the scene name; OnSceneShow then refreshes the manager's marks,
 * gathers the player's state into one LobbyShowPlan and acts on it. Two static flags carry what
 * was already shown from one visit to the next.
 */
#include "lobby/SceneLobby.h"

#include "data/GlobalSetting.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LobbyShowPlan.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/TutorialFirstPlay.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void SceneLobby::Register() { engine::SceneManager::Register(kSceneName, Build); }

void SceneLobby::Build() {
  engine::GameObject* canvas = engine::GameObject::Create("Lobby");
  // Kept inactive until the components are in place and lobbyCamera is set, so activation finds
  // them wired together.
  canvas->SetActive(false);
  engine::Canvas* layer = canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  DynamicCanvasScaler* scaler = canvas->AddComponent<DynamicCanvasScaler>();
  canvas->AddComponent<SceneLobby>();
  LobbyManager* lobby = canvas->AddComponent<LobbyManager>();
  lobby->lobbyCamera = layer;
  canvas->SetActive(true);
  // Measured as the first frame will draw it, so the song panel fills its final rect from the start.
  scaler->SetResolution();
  LobbyScreen* screen = LobbyScreen::Build(canvas, scaler, lobby);
  screen->Layout(canvas->transform().rect().size());
}

void SceneLobby::OnSceneShow() {
  SceneClass::OnSceneShow();
  if (SceneControlManager::oldSceneType == SceneType::Title) SoundManager::Instance()->PlaySFX("qorv_signal");
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);

  LobbyManager* lobby = LobbyManager::Instance();
  lobby->SetSelectedTileIcon();
  lobby->SetSelectButtonNotice();
  lobby->SetDailySpinNotice();
  lobby->SetNewSongsNotice();
  lobby->SetCustomizeNotice();

  AdNetworkManager::Instance()->ShowBannerAd();
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(
      AppEventManager::InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed, "N/A");

  PlayerDataManager* player = PlayerDataManager::Instance();
  // Once the update popup has had its turn the player data is no longer asked, and the plan
  // receives false for it.
  const CustomizeItemUpdateSheetData* itemUpdate = itemUpdatePopupShowed ? nullptr : player->GetUpdatedCustomizeItemName();
  // The plan sees showedLobbyInSession as the last visit left it, which is why the flag is raised
  // only at the end.
  const LobbyShowPlan plan = LobbyShowPlan::Decide({player->GetDailySpinCount(), player->GetIsFirstPlay(),
                                                    player->GetSesseionPlayCount(), player->GetLastConnectVersion(),
                                                    showedLobbyInSession, itemUpdatePopupShowed, itemUpdate != nullptr});
  if (plan.dailySpin) lobby->OpenDailySpinPopup(*plan.dailySpin);
  if (plan.customizeItemUpdate) {
    if (Popup* popup = PopupManager::Instance()->Open(PopupType::PopupCustomizeItemUpdate)) {
      onCustomizeItemUpdateOpened.Invoke(*popup, *itemUpdate);
    }
    // Raised even if Open returned null, so the popup gets one attempt per launch.
    itemUpdatePopupShowed = true;
  }
  if (plan.updatedSongs) {
    // Held by value and taken before UpdatedNewSongs runs, so the popup shows the songs as they
    // stood before that call.
    const auto updatedSongs = player->GetUpdatedSongData();
    if (!updatedSongs.empty()) {
      player->UpdatedNewSongs();
      if (auto* popup = dynamic_cast<PopupShowUpdatedSongs*>(PopupManager::Instance()->Open(PopupType::PopupShowUpdatedSongs))) {
        popup->SetData(updatedSongs);
      }
    }
  }
  if (plan.tutorial) TutorialFirstPlay::TutorialStart();
  showedLobbyInSession = true;
}

void SceneLobby::OnSceneHide() { AdNetworkManager::Instance()->HideBannerAd(); }

}  // namespace emberglen
