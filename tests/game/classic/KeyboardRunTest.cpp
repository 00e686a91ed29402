/*
 * Plays a classic run with key presses and checks how the board and the two popups that end or
 * interrupt it, the result and the continue offer, respond. The fixture lays a small board with
 * known jewels and adverts that complete; a test then ends or stops the run, hits lane keys or
 * moves the focus, and reads the outcome from the managers. Two parameterised suites follow one
 * path per control: open the popup, bring the focus there, press Return, then ask the case whether
 * its effect happened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/common/KeyboardLanes.h"
#include "lobby/SceneLobby.h"
#include "services/AppEventManager.h"
#include "tests/game/classic/RunPopupFixture.h"

namespace emberglen::testing {
namespace {

using engine::KeyCode;

// The index is the lane, so a tile's column picks its key: column 2 is hit with J.
constexpr KeyCode kLaneKeys[] = {KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K};

// A classic run played from the keyboard, with the lobby to leave to.
class KeyboardRun : public RunPopupFixture {
 protected:
  void SetUp() override {
    RunPopupFixture::SetUp();
    SceneLobby::Register();
    engine::GameObject::Create("Keys")->AddComponent<KeyboardLanes>();
    Lay({Key("E0", 4), Key("C0", 6), Marker(20), Key("D0", 8), Key("F0", 10)});
    StartFrozen();
    SetJewel(100);
    // A catalogue song, so the player's record keeps its favourite flag.
    GameDataManager::Instance()->songs[0] = GameManager::currentSong;
    ads = BindCompletingAds();
    // This value is static and outlives a test. Resetting it means that a Retry seen later was set
    // during this test.
    AppEventManager::gameStartPlacement = GameStartPlacement::ETC;
  }

  // One frame down and one frame up, so the next call counts as a fresh press and not as a key
  // still held.
  void Hit(KeyCode key) {
    PressKey(key);
    Step();
    ReleaseKey(key);
    Step();
  }
  // Hits the key and tells whether a finger was on the screen while it was down.
  bool PutsAFingerDown(KeyCode key) {
    PressKey(key);
    Step();
    // Read while the key is still held, since the release below would end any touch the key had
    // made.
    const bool touching = engine::Input::touchCount() > 0;
    ReleaseKey(key);
    Step();
    return touching;
  }
  // Shows the focus if the mouse hid it, moves it with `keys` and returns the selected control's name.
  std::string Focus(const std::vector<KeyCode>& keys) {
    // Tab is sent just when the focus is hidden. With a visible focus it would move on by one
    // control and throw off the keys that follow.
    if (!engine::EventSystem::Current()->focusVisible()) Hit(KeyCode::Tab);
    for (KeyCode key : keys) Hit(key);
    const engine::GameObject* selected = engine::EventSystem::Current()->currentSelectedGameObject();
    return selected ? selected->name() : "none";
  }

  // Ends the run with three stars and four bonus jewels, so the advert button is offered.
  PopupGameResult* EndRun() {
    // The outcome is written straight into the run instead of being played for, and must be in
    // place before ShowGameResult builds the popup from it.
    game->currentTier = 3;
    game->collectedJewel = 4;
    game->currentScore = 10;
    game->ShowGameResult();
    Step(60);
    // The cast gives null when some other popup is on top, which is why the tests assert on the
    // result.
    return dynamic_cast<PopupGameResult*>(Top());
  }
  PopupGameOver* Miss() {
    game->GameOver(board->GetCurrentRow());
    // The offer comes some time after the miss, so this waits for it, for at most 300 frames or 6
    // s at 50 frames a second.
    EXPECT_TRUE(StepUntil([] { return TopType() == PopupType::PopupGameOver; }, 300));
    Step(20);
    return dynamic_cast<PopupGameOver*>(Top());
  }

  // Counts every press of the top popup's buttons and toggles.
  int CountPresses() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Toggle*> toggles;
    Top()->gameObject().GetComponentsInChildren(buttons, true);
    Top()->gameObject().GetComponentsInChildren(toggles, true);
    // The handles are kept in the fixture, next to the counter that the callbacks write to through
    // `this`.
    for (engine::Button* b : buttons) subscriptions_.push_back(b->onClick.Subscribe([this] { ++presses; }));
    for (engine::Toggle* t : toggles) {
      subscriptions_.push_back(t->onValueChanged.Subscribe([this](bool) { ++presses; }));
    }
    // The number of controls found lets the caller rule out an empty search, where zero presses
    // would prove nothing.
    return static_cast<int>(buttons.size() + toggles.size());
  }

  int presses = 0;

 public:
  // The cases below read it.
  WatchedVideos* ads = nullptr;

 private:
  std::vector<engine::Subscription> subscriptions_;
};

TEST_F(KeyboardRun, LaneKeysPressNothingOnTheResult) {
  ASSERT_NE(EndRun(), nullptr);
  ASSERT_GE(CountPresses(), 4);
  // A key fails here if it makes any touch at all, even one that would land beside the buttons.
  for (KeyCode key : kLaneKeys) EXPECT_FALSE(PutsAFingerDown(key));
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(TopType(), PopupType::PopupGameResult);
  EXPECT_FALSE(SceneControlManager::Instance()->isSwitching()) << "no key took the player to the lobby";
  EXPECT_FALSE(PlayerDataManager::Instance()->IsFavoriteSong(0));
}

TEST_F(KeyboardRun, LaneKeysWaitForTheFadingResultBeforeTheNextRun) {
  PopupGameResult* result = EndRun();
  ASSERT_NE(result, nullptr);
  result->RestartGame();
  ASSERT_EQ(TopType(), PopupType::PopupGameResult) << "still fading";
  // RestartGame resets the run at once, but the popup takes some frames to go. A key hit in
  // between must not reach the board below, while the same key starts the run once the popup is
  // gone.
  EXPECT_FALSE(PutsAFingerDown(KeyCode::D));
  EXPECT_FALSE(game->isStartGame) << "the board's start tile lies under the fading result";
  ASSERT_TRUE(StepUntil([] { return TopType() == PopupType::PopupNone; }, 80));
  Hit(KeyCode::D);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(KeyboardRun, WhileStoppedOnlyTheRestartTilesColumnTakesAKey) {
  Miss();
  ASSERT_EQ(Focus({KeyCode::Down}), "UseJewelRestartButton");
  Hit(KeyCode::Return);
  ASSERT_EQ(game->restartCount, 1) << "continued for jewels from the keyboard";
  Tile* restart = RestartTile();
  ASSERT_NE(restart, nullptr);
  // The wrong lanes come first, because the right key resumes the run and so ends the stopped
  // state this loop checks. With the tile in column 1, D, J and K must do nothing, and then F
  // starts play.
  for (int lane = 0; lane < 4; ++lane) {
    if (lane != restart->col) {
      EXPECT_FALSE(PutsAFingerDown(kLaneKeys[lane])) << "lane " << lane;
    }
  }
  EXPECT_FALSE(game->isPlaying);
  Hit(kLaneKeys[restart->col]);
  EXPECT_TRUE(game->isPlaying) << "the restart tile's key resumes the run";
}

TEST_F(KeyboardRun, TabReachesEveryControlOfTheResultInReadingOrder) {
  ASSERT_NE(EndRun(), nullptr);
  std::vector<std::string> order{Focus({})};
  // The starting control and four Tabs give five names. The fifth equals the first, which shows
  // that Tab goes round the four controls and wraps.
  for (int i = 0; i < 4; ++i) order.push_back(Focus({KeyCode::Tab}));
  EXPECT_EQ(order, (std::vector<std::string>{"ReplayButton", "LikeToggle", "JewelRewardAdButton", "LobbyButton",
                                             "ReplayButton"}));
}

// A control of a run's popup, the keys that bring the focus to it from where the popup starts it,
// and what pressing it did.
struct PopupControl {
  const char* name;
  std::vector<KeyCode> keys;
  // Tells whether the press had its effect. It takes the fixture because the advert counter lives
  // there; the other outcomes are read from the managers.
  std::function<bool(KeyboardRun&)> pressed;
  // Frames to wait before it shows.
  int appearsAfter = 0;
};

// GoogleTest finds this overload through the type's namespace and prints the control's name for a
// failed case. The suites below set no name generator, so their tests are otherwise just numbered.
void PrintTo(const PopupControl& c, std::ostream* os) { *os << c.name; }

// A class of its own, because a GoogleTest suite has one fixture class and the plain KeyboardRun
// tests take no parameter.
class ResultByKeys : public KeyboardRun, public ::testing::WithParamInterface<PopupControl> {};

TEST_P(ResultByKeys, EnterPressesTheFocusedControl) {
  const PopupControl& c = GetParam();
  ASSERT_NE(EndRun(), nullptr);
  ASSERT_EQ(Focus(c.keys), c.name);
  Hit(KeyCode::Return);
  // Hit has run just two frames since the press, so the replay case still finds its popup closing
  // and not yet gone.
  EXPECT_TRUE(c.pressed(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Result, ResultByKeys,
    ::testing::Values(
        PopupControl{"ReplayButton", {},
                     [](KeyboardRun&) {
                       return AppEventManager::gameStartPlacement == GameStartPlacement::Retry &&
                              PopupManager::Instance()->GetCurrentPopup()->isClosing();
                     }},
        PopupControl{"LobbyButton", {KeyCode::Left},
                     [](KeyboardRun&) { return SceneControlManager::Instance()->isSwitching(); }},
        PopupControl{"JewelRewardAdButton", {KeyCode::Up}, [](KeyboardRun& run) { return run.ads->shown == 1; }},
        PopupControl{"LikeToggle", {KeyCode::Left, KeyCode::Up, KeyCode::Up},
                     [](KeyboardRun&) { return PlayerDataManager::Instance()->IsFavoriteSong(0); }}));

class ContinueOfferByKeys : public KeyboardRun, public ::testing::WithParamInterface<PopupControl> {};

TEST_P(ContinueOfferByKeys, EnterPressesTheFocusedControl) {
  const PopupControl& c = GetParam();
  ASSERT_NE(Miss(), nullptr);
  // The close button stays hidden for the first 2 s, about 100 frames, so its case waits 110
  // before the focus moves. That is still well inside the ten-second countdown.
  Step(c.appearsAfter);
  ASSERT_EQ(Focus(c.keys), c.name);
  Hit(KeyCode::Return);
  Step(2);
  EXPECT_TRUE(c.pressed(*this));
}

INSTANTIATE_TEST_SUITE_P(
    ContinueOffer, ContinueOfferByKeys,
    ::testing::Values(
        PopupControl{"RewardAdRestartButton", {},
                     [](KeyboardRun& run) {
                       return run.ads->shown == 1 &&
                              GameManager::Instance()->restartCount == 1;
                     }},
        PopupControl{"UseJewelRestartButton", {KeyCode::Down},
                     [](KeyboardRun&) {
                       // The first continue costs 20, so 100 jewels become 80.
                       return GameManager::Instance()->restartCount == 1 &&
                              PlayerDataManager::Instance()->GetOwnJewel() == 80;
                     }},
        PopupControl{"CloseButton", {KeyCode::Up},
                     [](KeyboardRun&) {
                       return GameManager::Instance()->isEndGame &&
                              PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupGameResult;
                     },
                     110}));

}  // namespace
}  // namespace emberglen::testing
