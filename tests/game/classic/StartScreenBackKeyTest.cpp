/*
 * Checks who gets the back key before a run has started. The fixture lays a board but touches no
 * start tile. One test puts an advert and a popup over it and presses three times, closing one
 * layer a press until the scene leaves for the lobby; the other starts the run first and gets the
 * pause popup.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frame/ApplicationManager.h"
#include "frame/SceneControlManager.h"
#include "lobby/SceneLobby.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/MobileAds.h"
#include "tests/game/classic/RunPopupFixture.h"

namespace emberglen::testing {
namespace {

// A laid run waiting on its start screen, with the application's back key in place.
class StartScreenBackKey : public RunPopupFixture {
 protected:
  void SetUp() override {
    RunPopupFixture::SetUp();
    ApplicationManager::Instance();
    SceneLobby::Register();
    // Assigned before the board is laid; the first test expects it to be active afterwards.
    game->extraUI = engine::GameObject::Create("ExtraUI");
    Lay({Key("E0", 4), Key("C0", 6)});
  }

  void Back() {
    PressKey(engine::KeyCode::Escape);
    Step();
    ReleaseKey(engine::KeyCode::Escape);
    Step();
  }

  static bool Leaving() { return SceneControlManager::Instance()->isSwitching(); }
};

TEST_F(StartScreenBackKey, AnAdvertAndThenAPopupTakeTheKeyBeforeTheStartScreen) {
  ASSERT_TRUE(game->extraUI->activeSelf());
  adsdk::AdOverlay& overlay = adsdk::MobileAds::Overlay();
  ASSERT_TRUE(overlay.ShowInterstitial(1, 0.f, {}));
  // Opened after the advert, yet the advert still gets the first press: the order goes by kind,
  // not by time of opening.
  OpenPopup<PopupRewardAd>(PopupType::PopupRewardAd);

  Back();
  EXPECT_FALSE(overlay.IsFullScreenOpen());
  EXPECT_EQ(TopType(), PopupType::PopupRewardAd) << "the advert took the key, the popup stays";
  Back();
  EXPECT_EQ(TopType(), PopupType::PopupNone);
  EXPECT_FALSE(Leaving()) << "the popup took the key, the run stays";
  Back();
  EXPECT_TRUE(Leaving());
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
}

TEST_F(StartScreenBackKey, OnceAStartTileIsTouchedTheKeyPausesTheRunInstead) {
  StartFrozen();
  Back();
  EXPECT_FALSE(Leaving());
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(TopType(), PopupType::PopupPause);
}

}  // namespace
}  // namespace emberglen::testing
