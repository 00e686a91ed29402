#pragma once

#include <memory>

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "engine/core/GameObject.h"
#include "frame/PopupManager.h"
#include "services/AdNetworkManager.h"
#include "services/IAdNetwork.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen::testing {

// Rewarded videos that are there unless emptied and are watched to their end a frame after they
// start.
class WatchedVideos : public IAdNetwork {
 public:
  void Init() override {}
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  bool ShowInterstitial() override { return false; }
  bool ShowRewardAd() override {
    if (!filled) return false;
    ++shown;
    watching_ = true;
    return true;
  }
  bool IsRewardAdClose() override { return watching_; }
  bool IsRewardAdWatchingComplete() override { return watching_; }
  void Step() override { watching_ = false; }

  bool filled = true;
  int shown = 0;

 private:
  bool watching_ = false;
};

// The small tables of PlayerDataFixture with the item popups' real templates and a video network.
class CustomizeItemPopupFixture : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    RegisterClips({"qorv_common_click"});
    PopupCustomizeItemUnlock::RegisterTemplate();
    PopupCustomizeItemGet::RegisterTemplate();
    PopupCustomizeItemUpdate::RegisterTemplate();
    auto network = std::make_unique<WatchedVideos>();
    videos = network.get();
    AdNetworkManager::Instance()->adNetwork = std::move(network);
    EnterScene("Lobby");
  }

  template <typename T>
  T* OpenPopup(PopupType type) {
    auto* popup = dynamic_cast<T*>(PopupManager::Instance()->Open(type));
    EXPECT_NE(popup, nullptr);
    return popup;
  }

  // Lets an open animation end, so the popup's buttons take taps.
  void Settle() { Step(20); }

  void TapObject(const engine::GameObject& object) { Tap(object.transform().worldRect().center()); }

  bool IsOpen(const Popup* popup) {
    for (const Popup* open : OpenPopups()) {
      if (open == popup) return true;
    }
    return false;
  }

  WatchedVideos* videos = nullptr;
};

}  // namespace emberglen::testing
