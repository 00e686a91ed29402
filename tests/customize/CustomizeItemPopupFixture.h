/*
 * Prepares a lobby scene in which the item popups can be opened and tapped, with rewarded videos
 * answered by a test network. SetUp installs templates and network before entering the scene; a
 * test then opens a popup, settles it and taps its objects.
 */
#pragma once

#include <memory>

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "engine/core/GameObject.h"
#include "frame/PopupManager.h"
#include "services/AdNetworkManager.h"
#include "tests/data/PlayerDataFixture.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen::testing {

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

  // Returns null after marking the test as failed when the popup is missing or of another type, so
  // callers check before use.
  template <typename T>
  T* OpenPopup(PopupType type) {
    auto* popup = dynamic_cast<T*>(PopupManager::Instance()->Open(type));
    EXPECT_NE(popup, nullptr);
    return popup;
  }

  // Lets an open animation end, so the popup's buttons take taps.
  void Settle() { Step(20); }

  void TapObject(const engine::GameObject& object) { Tap(object.transform().worldRect().center()); }

  // Compares addresses only and never reads through the given pointer.
  bool IsOpen(const Popup* popup) {
    for (const Popup* open : OpenPopups()) {
      if (open == popup) return true;
    }
    return false;
  }

  // Owned by AdNetworkManager since SetUp; valid only while that network stays installed.
  WatchedVideos* videos = nullptr;
};

}  // namespace emberglen::testing
