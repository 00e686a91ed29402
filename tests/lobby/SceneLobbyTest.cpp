/*
 * Checks what the lobby does each time it is shown: which popups it stacks, which notices it
 * lights, and how it handles the banner, the arrival sound and the launch funnel. A test first
 * sets up the player record and version, then calls ShowLobby, and may leave and come back through
 * ReturnFromRun or SwitchTo. That second showing matters, because several behaviours belong to the
 * first one in a session. Popup lists are compared in full and in order, so an extra popup fails
 * as well as a missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GlobalSetting.h"
#include "engine/core/Time.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/UpdateSongButton.h"
#include "tests/lobby/LobbyFixture.h"

namespace emberglen {
namespace {

using testing::LobbyFixture;
using Types = std::vector<PopupType>;

// "a.b.c" of a version number.
std::string VersionText(int number) {
  // The last two digits are the third part, the three before them the second, and the rest the
  // first: 203405 gives 2, then 2034 % 1000 = 34, then 5, so "2.34.5".
  return std::to_string(number / 100000) + "." + std::to_string(number / 100 % 1000) + "." +
         std::to_string(number % 100);
}

class LobbyShow : public LobbyFixture {
 protected:
  int RunningVersion() {
    GlobalSetting::LoadConfigData();
    return GlobalSetting::ConfigData.AppVersionNumber;
  }

  // Songs 2 and 3 came with the running version, with a wardrobe update beside them.
  void ShipUpdate() {
    // Using the running version instead of a fixed number keeps the songs and the wardrobe update
    // new whatever version the config holds.
    const int running = RunningVersion();
    GameDataManager::Instance()->songs.at(2)->updateVersion = running;
    GameDataManager::Instance()->songs.at(3)->updateVersion = running;
    CustomizeItemUpdateSheetData update;
    update.name = "Festival";
    update.updateversion = VersionText(running);
    update.keytitle = "Customize_Update_Title_2";
    update.keydesc = "Customize_Update_Desc_2";
    GameDataManager::Instance()->customizeItemUpdateSheetData = {update};
  }

  std::vector<std::string> FunnelSteps() const {
    std::vector<std::string> steps;
    // Steps keep the order in which they were logged, which the funnel test relies on.
    for (const auto& event : Events("INITIAL_LAUNCH_FUNNEL")) steps.push_back(event["step"]);
    return steps;
  }

  int Plays(const char* clip) {
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(),
                                          [&](const engine::RecordedSound& s) { return s.clip == clip; }));
  }
};

TEST_F(LobbyShow, VeryFirstLaunchOpensOnlyTheTutorialTileChoice) {
  // The update is shipped on purpose: even with new songs and items waiting, a first launch must
  // show nothing but the tile choice.
  ShipUpdate();
  ASSERT_TRUE(player().GetIsFirstPlay());
  ShowLobby();
  EXPECT_EQ(OpenTypes(), Types{PopupType::PopupTutorialTileSelect});
  EXPECT_TRUE(SceneLobby::showedLobbyInSession);
  EXPECT_EQ(engine::Time::targetFrameRate(), GlobalSetting::LOW_FPS);
  EXPECT_TRUE(ads_->bannerShown);
}

TEST_F(LobbyShow, FirstLaunchOffersTheSpinAfterItsFirstRunOnly) {
  ShowLobby();
  PopupManager::Instance()->CloseAllPopup();
  ReturnFromRun();
  EXPECT_EQ(OpenTypes(), Types{PopupType::PopupDailySpin}) << "no tutorial, no updated songs the second time";
}

TEST_F(LobbyShow, SpinOpensAtEveryShowingWhileASpinIsLeft) {
  // Passing the running version makes this a later launch with no update, so the spin is the one
  // popup in question.
  LaterLaunch(RunningVersion());
  // The range crosses the limit: counts 0 to 10 still open the spin and 11 doesn't. The notice is
  // narrower and shows just at 0, before a spin has been used.
  for (int spins = 0; spins <= 11; ++spins) {
    SCOPED_TRACE(spins);
    player().userData.dailySpinCount = spins;
    ShowLobby();
    EXPECT_EQ(OpenTypes(), spins <= 10 ? Types{PopupType::PopupDailySpin} : Types{});
    EXPECT_EQ(static_cast<bool>(lobby().dailySpinNotice), spins == 0);
    // Leaving the lobby makes the next ShowLobby a fresh showing with the new count.
    SwitchTo(SceneType::Game);
  }
}

TEST_F(LobbyShow, LaterLaunchAfterAnUpdateShowsTheNewSongsOnTopAndOnlyOnce) {
  ShipUpdate();
  // Taking off 100 steps the version back by one in its middle part, for example from 1.3.0 to
  // 1.2.0, so the launch counts as an update.
  LaterLaunch(RunningVersion() - 100);
  player().userData.isViewNewSongs = true;
  ShowLobby();
  // The list runs from bottom to top: its last entry is the popup that GetCurrentPopup returns
  // below.
  EXPECT_EQ(OpenTypes(), (Types{PopupType::PopupDailySpin, PopupType::PopupCustomizeItemUpdate,
                                PopupType::PopupShowUpdatedSongs}));
  EXPECT_TRUE(SceneLobby::itemUpdatePopupShowed);
  EXPECT_FALSE(player().IsViewNewSongs());
  EXPECT_TRUE(lobby().newSongsNotice);
  ASSERT_NE(lobby().newSongsNotice.dot, nullptr);
  EXPECT_TRUE(lobby().newSongsNotice.dot->activeSelf());
  const auto* shown = dynamic_cast<PopupShowUpdatedSongs*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(shown, nullptr);
  std::vector<int> ids;
  // Buttons that are null, inactive or without a song are passed over, so the ids are those of the
  // songs on show, with the higher id expected first.
  for (const UpdateSongButton* button : shown->updateSongButtons) {
    if (button && button->gameObject().activeSelf() && button->songData) ids.push_back(button->songData->id);
  }
  EXPECT_EQ(ids, (std::vector<int>{3, 2}));

  PopupManager::Instance()->CloseAllPopup();
  ReturnFromRun();
  EXPECT_EQ(OpenTypes(), Types{PopupType::PopupDailySpin}) << "no updated songs and no update popup again";
}

TEST_F(LobbyShow, ArrivalFromTheTitleSoundsTheSignalOnce) {
  LaterLaunch(RunningVersion());
  // The previous scene has to be the title before the lobby shows. The later return comes from a
  // run, so the count must stay at 1.
  SceneControlManager::currentSceneType = SceneType::Title;
  ShowLobby();
  Step();
  EXPECT_EQ(Plays("qorv_signal"), 1);
  ReturnFromRun();
  Step();
  EXPECT_EQ(Plays("qorv_signal"), 1);
}

TEST_F(LobbyShow, BannerGoesWithTheLobby) {
  ShowLobby();
  EXPECT_TRUE(ads_->bannerShown);
  SwitchTo(SceneType::Game);
  EXPECT_FALSE(ads_->bannerShown);
  EXPECT_EQ(ads_->bannerHides, 1);
}

TEST_F(LobbyShow, FirstLobbyAndFirstTouchReachTheFunnel) {
  ShowLobby();
  EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"02. First Game Screen is Displayed"});
  Step(3);
  EXPECT_EQ(FunnelSteps().size(), 1u) << "no touch yet";
  Tap({540.f, 1880.f});
  const auto steps = FunnelSteps();
  // The size is asserted before index 1 is read. The first step isn't logged again by the touch.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1], "03. First Time Touched");
  EXPECT_EQ(Events("INITIAL_LAUNCH_FUNNEL")[1]["parameter"], "N/A");
}

}  // namespace
}  // namespace emberglen
