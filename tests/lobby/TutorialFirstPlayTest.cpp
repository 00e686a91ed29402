/*
 * Follows a new player's tutorial from TutorialStart, through the choice of a tile, to the tap
 * that starts the first song. The fixture marks the record as a first play; BuildLobbyList
 * supplies a lobby and song list to point at, and StartAndPickFirstTile plays the opening steps.
 * The lobby has to stand before the tile is picked, since the pick looks for the first card at
 * once and opens no pointer if there is none.
 */
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/SceneLoading.h"
#include "game/classic/GameManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"
#include "lobby/SongListScroll.h"
#include "lobby/TutorialFirstPlay.h"
#include "tests/lobby/TutorialFixture.h"

namespace emberglen {
namespace {

class FirstPlayTutorial : public testing::TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    PlayerDataManager::Instance()->isFirstPlay = true;
  }

  void TearDown() override {
    // currentSong is static, so a song started by one test would otherwise still be set in the
    // next.
    GameManager::currentSong.reset();
    TutorialFixture::TearDown();
  }

  // A lobby stand-in: its manager and the real song panel filling a portrait canvas.
  SongListScroll* BuildLobbyList() {
    engine::GameObject* canvas = engine::GameObject::Create("LobbyCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<DynamicCanvasScaler>();
    LobbyManager* lobby = canvas->AddComponent<LobbyManager>();
    lobby->songListScroll = SongListScroll::Create(canvas);
    // Gives the list frames to lay out its cards, which callers ask for straight after.
    Step(5);
    return lobby->songListScroll;
  }

  // Uses EXPECT and an early return because gtest's ASSERT macros work only in functions returning
  // void. The tap ends the tile choice, so the result tells callers that it opened rather than
  // giving them a popup to go on using.
  PopupTutorialTileSelect* StartAndPickFirstTile() {
    TutorialFirstPlay::TutorialStart();
    auto* choice = dynamic_cast<PopupTutorialTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
    EXPECT_NE(choice, nullptr);
    if (!choice) return nullptr;
    // Lets the popup settle before the button's position is read, so that the tap lands on it.
    Step(20);
    TapCanvas(choice->tileButtons[0]->gameObject().transform().worldRect().center());
    return choice;
  }
};

TEST_F(FirstPlayTutorial, StartClosesEveryPopupWithoutItsActionAndOpensTheTileChoice) {
  // Both earlier popups add to this counter, so closing either through its action would leave it
  // above 0.
  int earlierActions = 0;
  PopupManager* popups = PopupManager::Instance();
  popups->Open(PopupType::PopupWarning, [&] { ++earlierActions; });
  popups->Open(PopupType::PopupCommon, [&] { ++earlierActions; });
  TutorialFirstPlay::TutorialStart();
  ASSERT_EQ(popups->openedPopupList.size(), 1u);
  EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupTutorialTileSelect);
  EXPECT_EQ(earlierActions, 0);
}

TEST_F(FirstPlayTutorial, PickingATileWithoutALobbyOrOnAnEmptyListPointsAtNothing) {
  // Has to run before BuildLobbyList, as this half of the test needs there to be no lobby.
  StartAndPickFirstTile();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone) << "no lobby";

  SongListScroll* list = BuildLobbyList();
  list->RefreshList(SongListTapType::Favorite);
  Step(2);
  ASSERT_EQ(list->GetSongButton(0), nullptr) << "a new record has no favourites";
  // Called directly, because the tile choice that normally leads here has already been answered
  // above.
  TutorialFirstPlay::FocusFirstSong();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
}

// The whole first-launch path: tile choice, the pointer on the first card's play button, and the
// tap through it starting that song behind the tutorial loading screen.
TEST_F(FirstPlayTutorial, TheTileChoicePointsAtTheFirstSongWhoseTapStartsItWithTheTutorialLoading) {
  int gameBuilt = 0;
  // Registers a counter as the Game scene, so the test can tell when the switch builds it, and how
  // often, without running a game.
  engine::SceneManager::Register("Game", [&] { ++gameBuilt; });
  SceneControlManager* scenes = SceneControlManager::Instance();
  scenes->sceneLoading = SceneLoading::Create();
  SongListScroll* list = BuildLobbyList();
  LobbySongButton* first = list->GetSongButton(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->songData, nullptr);

  StartAndPickFirstTile();
  auto* blocker = dynamic_cast<PopupTutorialBlocker*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(blocker, nullptr);
  // The blocker gets one frame to place its window over the play button before its rect is
  // measured.
  Step();
  const engine::Rect window = blocker->window->transform().worldRect();
  const engine::Vector2 play = first->playButton->transform().worldRect().center();
  EXPECT_NEAR(window.center().x, play.x, 1.f);
  EXPECT_NEAR(window.center().y, play.y, 1.f);
  EXPECT_NEAR(window.width, LobbySongButton::kFocusWidth, 0.5f);
  EXPECT_NEAR(window.height, LobbySongButton::kFocusHeight, 0.5f);

  TapCanvas(window.center());
  EXPECT_EQ(GameManager::currentSong, first->songData);
  ASSERT_TRUE(scenes->isSwitching());
  // Two and a half seconds in: past the ordinary one-second wait, within the tutorial's four.
  Step(125);
  EXPECT_GT(scenes->sceneLoading->tutorialGamePlayPanel->alpha, 0.5f) << "the tutorial loading screen covers the switch";
  // At 125 frames for two and a half seconds a frame lasts 0.02 s, so the four-second wait takes
  // 200 frames and the scene must not be built yet. The limit of 600 below leaves ample room for
  // the rest.
  EXPECT_EQ(gameBuilt, 0);
  ASSERT_TRUE(StepUntil([&] { return !scenes->isSwitching(); }, 600));
  EXPECT_EQ(gameBuilt, 1);
}

}  // namespace
}  // namespace emberglen
