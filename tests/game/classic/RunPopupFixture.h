/*
 * Prepares a classic board for popup tests and gives them short ways to open, read and tap popups.
 * SetUp registers the popup templates and texts once the board fixture is up. Taps go to whichever
 * popup is on top of the PopupManager stack, so one must be open before TapTop is called.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/PopupGoToReview.h"
#include "game/classic/PopupRewardAd.h"
#include "services/AdNetworkManager.h"
#include "tests/game/classic/ClassicBoardFixture.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen::testing {

// A classic run on a laid board with the run's popups registered and their texts in the table.
class RunPopupFixture : public ClassicBoardFixture {
 protected:
  void SetUp() override {
    ClassicBoardFixture::SetUp();
    PopupGameOver::RegisterTemplate();
    PopupGameResult::RegisterTemplate();
    PopupRewardAd::RegisterTemplate();
    PopupGoToReview::RegisterTemplate();
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    texts["Popup_GameOver_RemainScore"] = "{0} rows to the next tier";
    texts["Popup_GameOver_BetTier"] = "Beat your best!";
    texts["Popup_Reward_Ad_Desc"] = "Watch an ad for jewels";
    texts["Popup_Reward_Ad_No_More_Ad"] = "No more ads today";
    texts["Song_Info_0"] = "Traditional - Board Song";
  }

  // Gives the run a rewarded video that always completes.
  WatchedVideos* BindCompletingAds() {
    auto network = std::make_unique<WatchedVideos>();
    // The pointer is taken before the move, which empties network; the manager owns the object, so
    // the pointer is good only until adNetwork is replaced.
    WatchedVideos* raw = network.get();
    AdNetworkManager::Instance()->adNetwork = std::move(network);
    return raw;
  }

  static Popup* Top() { return PopupManager::Instance()->GetCurrentPopup(); }
  static PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }

  template <typename T>
  T* OpenPopup(PopupType type) {
    // A popup of another type makes the cast null; EXPECT records that but does not stop, so the
    // caller still gets the null.
    T* popup = dynamic_cast<T*>(PopupManager::Instance()->Open(type));
    EXPECT_NE(popup, nullptr);
    return popup;
  }

  // Taps a control of the top popup by its path under the popup root, after its open animation.
  void TapTop(const std::string& path) {
    Step(20);
    engine::GameObject* target = Top()->gameObject().Find(path);
    ASSERT_NE(target, nullptr) << path;
    Tap(target->transform().worldRect().center());
  }

  // The path must lead to an object with a Text; the reference points into that component, so copy
  // it if the popup may close.
  static const std::string& TextOf(const Popup* popup, const std::string& path) {
    return popup->gameObject().Find(path)->GetComponent<engine::Text>()->text;
  }

  // A path that leads nowhere counts as inactive, so false does not tell a hidden control from a
  // missing one.
  static bool ActiveAt(const Popup* popup, const std::string& path) {
    const engine::GameObject* object = popup->gameObject().Find(path);
    return object && object->activeInHierarchy();
  }

  static void SetJewel(int jewel) { PlayerDataManager::Instance()->userData.jewel = jewel; }

  // Gives the first restart tile in createdTile order, or null when there is none.
  Tile* RestartTile() const {
    for (Tile* tile : board->createdTile) {
      if (tile->type == TileType::ReStart) return tile;
    }
    return nullptr;
  }
};

}  // namespace emberglen::testing
