/*
 * Checks how the UI manager orders its jewel and ad layers around the popups, and its orientation
 * signal, editor opening and review prompt. Probe scenes and probe popups state which layers they
 * want, and the tests read the result from the layers' active flags and sorting orders. The
 * managers are singletons, so state such as the jewel effect count carries over from one step of a
 * test to the next. Timed steps assume 50 frames a second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/JewelCurrencyText.h"
#include "game/common/EffectManager.h"
#include "tests/frame/PopupFixture.h"
#include "tests/support/game/ProgressListeners.h"

namespace emberglen::testing {
namespace {

using UIManagerTest = PopupFixture;

// A snapshot taken at the moment of the call, so it has to be read again after each change.
struct LayerState {
  bool active;
  int depth;
};

LayerState JewelLayer() {
  const UIManager* ui = UIManager::Instance();
  return {ui->jewelCurrencyCamera->gameObject().activeSelf(), ui->jewelCurrencyCamera->sortingOrder};
}

LayerState AdLayer() {
  const UIManager* ui = UIManager::Instance();
  return {ui->GetJewelByAdCamera->gameObject().activeSelf(), ui->GetJewelByAdCamera->sortingOrder};
}

// The first argument puts a layer over the popups at 11 or under them at 9. The second, which only
// the jewel layer has, decides whether it blocks touches.
TEST_F(UIManagerTest, LayersDrawOverOrUnderThePopupLayer) {
  UIManager* ui = UIManager::Instance();
  EXPECT_FALSE(JewelLayer().active) << "hidden until a screen asks for it";
  ui->SetJewelCurrencyLayer(true, false);
  EXPECT_TRUE(JewelLayer().active);
  EXPECT_EQ(JewelLayer().depth, 11);
  EXPECT_FALSE(ui->jewelCurrencyGraphicRaycaster->blocksRaycasts);
  ui->SetJewelCurrencyLayer(false, true);
  EXPECT_EQ(JewelLayer().depth, 9);
  EXPECT_TRUE(ui->jewelCurrencyGraphicRaycaster->blocksRaycasts);
  // These two checks tie the numbers above to the popups' own order. If that moved out of the gap
  // between 9 and 11, over and under would lose their meaning.
  EXPECT_LT(9, PopupManager::kSortingOrder);
  EXPECT_GT(11, PopupManager::kSortingOrder);
  ui->HideJewelCurrencyLayer();
  EXPECT_FALSE(JewelLayer().active);

  ui->SetGetJewelByAdLayer(true);
  EXPECT_TRUE(AdLayer().active);
  EXPECT_EQ(AdLayer().depth, 11);
  ui->SetGetJewelByAdLayer(false);
  EXPECT_EQ(AdLayer().depth, 9);
  ui->HideGetJewelByAdLayer();
  EXPECT_FALSE(AdLayer().active);
}

// While the effect count is above zero, both setting and hiding the jewel layer must leave its
// visibility, order and touch blocking as they were.
TEST_F(UIManagerTest, JewelLayerIgnoresChangesWhileAJewelFlightIsOnItsWay) {
  UIManager* ui = UIManager::Instance();
  ui->SetJewelCurrencyLayer(true, false);
  EffectManager::Instance()->jewelEffectCount = 1;
  ui->SetJewelCurrencyLayer(false, true);
  ui->HideJewelCurrencyLayer();
  EXPECT_TRUE(JewelLayer().active);
  EXPECT_EQ(JewelLayer().depth, 11);
  EXPECT_FALSE(ui->jewelCurrencyGraphicRaycaster->blocksRaycasts);
  ui->SetGetJewelByAdLayer(true);
  EXPECT_TRUE(AdLayer().active) << "the get-jewels-by-ad layer has no such guard";

  EffectManager::Instance()->jewelEffectCount = 0;
  ui->HideJewelCurrencyLayer();
  EXPECT_FALSE(JewelLayer().active);
}

// After the given time the layer goes back to what the top popup wants, or to what the scene wants
// when no popup is open.
TEST_F(UIManagerTest, JewelCurrencyAwhileReturnsToTheScreensChoice) {
  MakeScene<HidingScene>();
  UIManager* ui = UIManager::Instance();
  ui->SetJewelCurrencyAwhile(1.f, true, false);
  EXPECT_EQ(JewelLayer().depth, 11);
  Step(30);
  ui->SetJewelCurrencyAwhile(1.f, true, false);  // a second bonus restarts the second
  // 70 frames after the first call its 50 are long over, so a visible layer shows that the second
  // call restarted the time. That one ends at frame 80, and the next 15 frames reach 85.
  Step(40);
  EXPECT_TRUE(JewelLayer().active);
  Step(15);
  EXPECT_FALSE(JewelLayer().active) << "the scene hides the counter";

  RegisterProbe(PopupType::PopupTileBuy, {.wantsJewelCounter = true});
  OpenProbe(PopupType::PopupTileBuy);
  // Half a second is 25 frames. The call puts the layer under the popups, so the return to 11
  // after 30 frames can only come from the popup's own wish.
  ui->SetJewelCurrencyAwhile(0.5f, false, false);
  EXPECT_EQ(JewelLayer().depth, 9);
  Step(30);
  EXPECT_EQ(JewelLayer().depth, 11) << "the top popup's choice, not the scene's";
  EXPECT_TRUE(ui->jewelCurrencyGraphicRaycaster->blocksRaycasts);
}

// Uses two scenes with opposite wishes, so a layer left over from a popup would differ from what
// the scene asks for.
TEST_F(UIManagerTest, TopPopupOverridesTheScenesLayersAndClosingRestoresThem) {
  MakeScene<ProbeScene>();
  RegisterProbe(PopupType::PopupTileBuy, {.wantsJewelCounter = true});
  RegisterProbe(PopupType::PopupDailySpin);
  ProbePopup* plain = OpenProbe(PopupType::PopupDailySpin);
  EXPECT_EQ(JewelLayer().depth, 9) << "a popup that keeps the scene's layers";
  EXPECT_TRUE(AdLayer().active);
  OpenProbe(PopupType::PopupTileBuy)->OnPopupClose();
  EXPECT_EQ(JewelLayer().depth, 9);
  plain->OnPopupClose();

  // This scene hides both layers, so the 11 below comes from the popup, and closing it has to hide
  // the counter again.
  MakeScene<HidingScene>();
  OpenProbe(PopupType::PopupTileBuy);
  EXPECT_EQ(JewelLayer().depth, 11);
  EXPECT_FALSE(AdLayer().active);
  PopupManager::Instance()->Close();
  EXPECT_FALSE(JewelLayer().active);
}

TEST_F(UIManagerTest, CounterShowsTheBalanceTopRight) {
  UIManager* ui = UIManager::Instance();
  ui->SetJewelText(1234);
  EXPECT_EQ(JewelCurrencyText::Instance()->textJewel->text, "1234");
  // Viewport positions run from 0 to 1 with y pointing up, so these bounds describe the top right
  // part of the screen.
  const engine::Vector2 target = ui->GetJewelViewportPos();
  EXPECT_GT(target.x, 0.6f);
  EXPECT_LT(target.x, 1.f);
  EXPECT_GT(target.y, 0.9f);
  EXPECT_LT(target.y, 1.f);
}

// The orientation is polled only while someone listens. The value is 0 before the first check, 1
// for the upright screen and 3 for the wide one.
TEST_F(UIManagerTest, OrientationIsSignalledOnlyWhileSubscribed) {
  UIManager* ui = UIManager::Instance();
  Step(3);
  EXPECT_EQ(ui->CurrentOrientationLandscapeOrPortrait, 0) << "not checked without listeners";

  std::vector<int> signals;
  const int id = ui->eventOrientation.AddListener([&](int orientation) { signals.push_back(orientation); });
  // Three frames with one signal: the listener hears about a change, not about each check.
  Step(3);
  EXPECT_EQ(signals, (std::vector<int>{1})) << "the first check signals once";
  backend().SetScreenSize({960.f, 540.f});
  Step(3);
  EXPECT_EQ(signals, (std::vector<int>{1, 3}));

  ui->eventOrientation.RemoveListener(id);
  backend().SetScreenSize({540.f, 960.f});
  Step(3);
  // The screen is upright again, but without a listener no check runs, so the last value of 3
  // stays as it was.
  EXPECT_EQ(ui->CurrentOrientationLandscapeOrPortrait, 3);
  EXPECT_EQ(signals.size(), 2u);
}

TEST_F(UIManagerTest, OpeningTheEditorCountsItOpensItAndReportsWhereFrom) {
  // Must run before the editor is opened, since the analytics line read at the end depends on
  // these listeners.
  StartProgressListeners();
  RegisterProbe(PopupType::PopupCustomizeTile);
  // The count is compared with its earlier value, so the test does not depend on what the player
  // record starts with.
  const int before = PlayerDataManager::Instance()->GetOpenCustomizeCount();
  UIManager::Instance()->OpenCustomaizePopup(OpenPopupCustomizeWhere::TILE_TAP);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOpenCustomizeCount(), before + 1);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCustomizeTile);
  std::vector<std::string> places;
  std::ifstream sink(engine::Platform::dataFolder() / "analytics.jsonl");
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "TILE_CUSTOM_OPEN") places.push_back(event["parameters"]["WHERE_TOUCH"]);
  }
  // Comparing the whole list also fails if the opening was reported twice.
  EXPECT_EQ(places, std::vector<std::string>{"TILE_TAP"});
}

// A finished run asks for a review only past its mode's last tier row of the first play-through
// (Star 3, Crown 6), on the first or third cleared song, and never twice.
TEST_F(UIManagerTest, TheReviewPromptFollowsTheRunAndTheClearedSongs) {
  // The mode is optional: a run without one never asks, whatever its tier.
  struct Case {
    std::optional<ModeType> mode;
    int tier;
    int cleared;
    bool reviewed;
    bool asks;
  };
  // The first and third rows ask. Each of the others breaks a condition: a tier one too low, two
  // or four cleared songs, an earlier review, or no mode.
  const Case cases[] = {
      {ModeType::Star, 3, 1, false, true},  {ModeType::Star, 2, 1, false, false}, {ModeType::Crown, 6, 3, false, true},
      {ModeType::Crown, 5, 1, false, false}, {ModeType::Star, 6, 2, false, false}, {ModeType::Star, 3, 4, false, false},
      {ModeType::Star, 3, 1, true, false},  {std::nullopt, 6, 1, false, false},
  };
  GameDataManager* tables = GameDataManager::Instance();
  // The song table is replaced by four songs, enough for the largest cleared count in the cases,
  // so that no other song affects the result.
  tables->songs.clear();
  for (int id = 0; id < 4; ++id) {
    tables->songs[id] = std::make_shared<SongData>();
    tables->songs[id]->id = id;
  }
  PlayerDataManager* player = PlayerDataManager::Instance();
  for (const Case& c : cases) {
    auto& songs = player->GetSongUserDatas();
    // Writes all four flags for each case, so nothing is left from the case before. With three
    // cleared, songs 0 to 2 are set and song 3 is not.
    for (int id = 0; id < 4; ++id) songs[static_cast<size_t>(id)].isClear = id < c.cleared;
    player->userData.isAlreadyReview = c.reviewed;
    EXPECT_EQ(UIManager::Instance()->CanShowReviewPopup(c.mode, c.tier), c.asks)
        << (c.mode ? static_cast<int>(*c.mode) : -1) << " tier " << c.tier << ", " << c.cleared << " cleared"
        << (c.reviewed ? ", reviewed" : "");
  }
}

}  // namespace
}  // namespace emberglen::testing
