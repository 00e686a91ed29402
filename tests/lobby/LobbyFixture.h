#pragma once

#include <memory>
#include <vector>

#include "data/GlobalSetting.h"
#include "engine/core/SceneManager.h"
#include "frame/PopupList.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/SceneLobby.h"
#include "services/AdNetworkManager.h"
#include "services/IAdNetwork.h"
#include "services/IRVManager.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen::testing {

// What the lobby asked of the ad network, and whether an interstitial is ready to show.
struct AdLog {
  int bannerShows = 0;
  int bannerHides = 0;
  bool bannerShown = false;
  int interstitialAsks = 0;
  int interstitialsShown = 0;
  bool interstitialReady = false;
};

class RecordingAdNetwork : public IAdNetwork {
 public:
  explicit RecordingAdNetwork(std::shared_ptr<AdLog> log) : log_(std::move(log)) {}
  void Init() override {}
  void ShowBannerAd() override {
    ++log_->bannerShows;
    log_->bannerShown = true;
  }
  void HideBannerAd() override {
    ++log_->bannerHides;
    log_->bannerShown = false;
  }
  bool ShowInterstitial() override {
    ++log_->interstitialAsks;
    if (log_->interstitialReady) ++log_->interstitialsShown;
    return log_->interstitialReady;
  }

 private:
  std::shared_ptr<AdLog> log_;
};

// A plain dialog under a popup type whose real dialog another part of the game provides, so the
// lobby's open calls can be seen on the stack.
class StandInPopup : public Popup {};

// The real lobby scene in a headless session with the small tables of PlayerDataFixture, an ad
// network that records, and the session flags at their launch values.
class LobbyFixture : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    RegisterClips({"qorv_signal", "qorv_lobby_play", "qorv_common_click"});
    ResetSessionFlags();
    SceneLobby::Register();
    engine::SceneManager::Register("Game", [] {});
    for (const PopupType type : {PopupType::PopupDailySpin, PopupType::PopupCustomizeItemUpdate}) {
      if (PopupList::Instance()->GetPopup(type)) continue;
      PopupList::Register(type, [](engine::GameObject& root) {
        root.transform().sizeDelta = {600.f, 400.f};
        root.AddComponent<StandInPopup>();
      });
    }
    ads_ = std::make_shared<AdLog>();
    AdNetworkManager::Instance()->adNetwork = std::make_unique<RecordingAdNetwork>(ads_);
    SceneControlManager::Instance();
    Step();
  }

  void TearDown() override {
    ResetSessionFlags();
    PlayerDataFixture::TearDown();
  }

  static void ResetSessionFlags() {
    SceneLobby::showedLobbyInSession = false;
    SceneLobby::itemUpdatePopupShowed = false;
    LobbyManager::lobbyTapCount = 0;
    IRVManager::forceOffline = false;
  }

  // Switches to `scene` as the game does and waits for the switch to end.
  void SwitchTo(SceneType scene) {
    SceneControlManager::Instance()->LoadSceneAsync(scene, LoadingType::None, 0.f);
    ASSERT_TRUE(StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 200));
  }

  void ShowLobby() { SwitchTo(SceneType::Lobby); }

  // A classic run started and the player back in the lobby.
  void ReturnFromRun() {
    SwitchTo(SceneType::Game);
    player().AddSongPlayCount(0);
    ShowLobby();
  }

  // A launch after the first one: the record has an install time and last ran `lastVersion`.
  void LaterLaunch(int lastVersion) {
    player().isFirstPlay = false;
    player().userData.lastConnectVersion = lastVersion;
  }

  static std::vector<PopupType> OpenTypes() {
    std::vector<PopupType> types;
    for (const Popup* popup : PopupManager::Instance()->openedPopupList) types.push_back(popup->type);
    return types;
  }

  LobbyManager& lobby() { return *LobbyManager::Instance(); }

  std::shared_ptr<AdLog> ads_;
};

}  // namespace emberglen::testing
