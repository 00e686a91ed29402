/*
 * Runs the lobby's buttons, notice marks and selected-tile display. The notice setters recompute
 * their marks from the player's record or the chooser's flags whenever they are called, so callers
 * must call them again after a change. Opening the tile chooser or the editor counts towards an
 * interstitial, while the ways into other modes first check the network and the scene. Update
 * watches for new touches on its own and only reports them.
 */
#include "lobby/LobbyManager.h"

#include <algorithm>
#include <string>

#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"
#include "game/common/TileDesign.h"
#include "game/versus/PVPGameManager.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "lobby/TileIcon.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IRVManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr const char* kPlaySound = "qorv_lobby_play";
constexpr const char* kClickSound = "qorv_common_click";
constexpr float kModeSceneWait = 1.f;

void OpenNetworkWarning() {
  // The cast also covers Open returning nothing, in which case no message is set.
  if (auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))) {
    warning->SetData(WarningMessageType::Network_Disconnected);
  }
}

// A build without that mode's scene keeps the player in the lobby, without the start sound or an
// advert for a switch that cannot happen.
bool HasScene(SceneType sceneType) {
  if (engine::SceneManager::Has(ToString(sceneType))) return true;
  engine::Log::Warning(std::string("lobby: no scene ") + ToString(sceneType) + " in this build; staying in the lobby");
  return false;
}

}  // namespace

void LobbyManager::SetSelectedTileIcon() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // Stored before the lookups, so the number is up to date even when no design or row is found and
  // the old name and picture stay.
  selectedTileIcon = player->GetSelectedTileID();
  if (TileDesign::IsPlayerDesign(selectedTileIcon)) {
    const CustomizedTileData* design = player->GetCustomizedTileData(selectedTileIcon);
    if (!design) return;
    // A player's design shows the name it was given as plain text; built-in tiles go through a
    // language key instead, such as Tile_Name_12 for tile 12.
    texts->SetTextString(tileNameText, design->tileName);
    if (tileIcon) tileIcon->SetIcon(*design);
    return;
  }
  const auto& tiles = GameDataManager::Instance()->tiles;
  const auto row = tiles.find(selectedTileIcon);
  if (row == tiles.end()) return;
  texts->SetLangValue(tileNameText, "Tile_Name_" + std::to_string(selectedTileIcon));
  if (tileIcon) tileIcon->SetIcon(row->second);
}

void LobbyManager::SetSelectButtonNotice() {
  // One mark stands for both flags, so it goes out only when neither is set.
  tileSelectNotice.Set(PopupTileSelect::showCustomTileSelectNotice || PopupTileSelect::showTileSelectNotice);
}

void LobbyManager::SetDailySpinNotice() { dailySpinNotice.Set(PlayerDataManager::Instance()->GetDailySpinCount() == 0); }

void LobbyManager::SetNewSongsNotice() { newSongsNotice.Set(!PlayerDataManager::Instance()->IsViewNewSongs()); }

void LobbyManager::SetCustomizeNotice() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  // Either reason is enough: with no new items waiting, the mark still shows until the editor has
  // been opened once.
  customizeNotice.Set(!player->GetNewCustomizeItemList().empty() || player->GetOpenCustomizeCount() == 0);
}

void LobbyManager::RefreshSongList() {
  if (songListScroll) songListScroll->RefreshAllItem();
}

void LobbyManager::OnOffLobbyCamera(bool isOn) {
  if (lobbyCamera) lobbyCamera->SetEnabled(isOn);
}

void LobbyManager::ShowLobbyTapInterstitial() {
  ++lobbyTapCount;
  // Taps one to three only count; the fourth asks for an advert. If none is shown the count stays
  // at 4, so the fifth tap asks again.
  if (lobbyTapCount < showInterstitialTapCount) return;
  if (AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::LobbyTap)) lobbyTapCount = 0;
}

void LobbyManager::OpenPopupTileSelect() {
  ShowLobbyTapInterstitial();
  SetSelectButtonNotice();
  if (auto* popup = dynamic_cast<PopupTileSelect*>(PopupManager::Instance()->Open(PopupType::PopupTileSelect))) {
    popup->SetData();
  }
}

void LobbyManager::OpenCustomaizePopup() {
  ShowLobbyTapInterstitial();
  UIManager::Instance()->OpenCustomaizePopup(OpenPopupCustomizeWhere::LOBBY);
}

void LobbyManager::OpenDailySpinPopup(DailySpinAccessedBy accessedBy) {
  PopupManager::Instance()->Open(PopupType::PopupDailySpin);
  engine::Log::Info(std::string("daily spin opened by ") + ToString(accessedBy));
}

void LobbyManager::OpenShareGamePopup() { PopupManager::Instance()->Open(PopupType::PopupShareGame); }

void LobbyManager::GoToPVPGame() {
  // Checked before anything else, so a failed check leaves no sound, advert or scene load behind.
  if (!IsNetworkReachable()) {
    OpenNetworkWarning();
    return;
  }
  if (!HasScene(SceneType::PVPGame)) return;
  // Set before the load is requested, so the value is in place whenever the versus scene starts.
  PVPGameManager::enterWhere = PVPEnterWhere::LOBBY;
  SoundManager::Instance()->PlaySFX(kPlaySound);
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::PVPGame, LoadingType::Fade_Default, kModeSceneWait);
  // Requested only once the scene load is under way, and its result is not used: the switch goes
  // ahead with or without an advert.
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::PVPEnter);
}

void LobbyManager::GoToSpeedChallenge() {
  if (!IsNetworkReachable()) {
    OpenNetworkWarning();
    return;
  }
  // Same order of checks as for versus, but this mode asks for no interstitial.
  if (!HasScene(SceneType::SpeedChallengeGame)) return;
  SoundManager::Instance()->PlaySFX(kPlaySound);
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::SpeedChallengeGame, LoadingType::Fade_Default,
                                                  kModeSceneWait);
}

void LobbyManager::OpenDailyMissionPopup() { SoundManager::Instance()->PlaySFX(kClickSound); }

bool LobbyManager::IsNetworkReachable() { return IRVManager::Instance()->IsNetworkReachable(); }

void LobbyManager::Update() {
  bool began = false;
  fingersSeen_.clear();
  for (const engine::Touch& touch : engine::Input::touches()) {
    // A finger missing from the last frame's list has just come down. This does not rely on the
    // touch's phase, so a tap already Ended when first seen counts too.
    if (std::find(fingersDown_.begin(), fingersDown_.end(), touch.fingerId) == fingersDown_.end()) began = true;
    // Lifted fingers are left out, so the same finger id counts as new at its next touch.
    if (touch.phase != engine::Touch::Phase::Ended) fingersSeen_.push_back(touch.fingerId);
  }
  // The lists are kept up before the lobby check below, so a finger held since another scene is
  // not taken for a new touch. Swapping reuses both buffers.
  fingersDown_.swap(fingersSeen_);
  if (began && SceneLobby::IsCurrent()) {
    AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(
        AppEventManager::InitialLaunchFunnelSteps::_03FirstTimeTouched, "N/A");
  }
}

}  // namespace emberglen
