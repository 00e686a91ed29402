/*
 * Opens the popup of updated songs over a small song list and checks its cards. Open writes three
 * songs, a free one, one for 40 jewels and one for two adverts, and passes the chosen ones to
 * SetData. The tests then look at how cards are filled and hidden, and at the placement reported
 * when a song is unlocked or started from here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "lobby/LockUI.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/UpdateSongButton.h"
#include "services/AppEventManager.h"
#include "tests/lobby/SongListFixture.h"

namespace emberglen {
namespace {

class UpdatedSongs : public testing::SongListFixture {
 protected:
  PopupShowUpdatedSongs& Open(const std::vector<int>& ids) {
    // The songs are written before MakeList, and Song(id) is looked up only after both.
    WriteSongs({{0}, {1, UnlockType::Jewel, 40}, {2, UnlockType::AD, 2}});
    MakeList();
    std::vector<std::shared_ptr<SongData>> songs;
    for (const int id : ids) songs.push_back(Song(id));
    auto* popup = dynamic_cast<PopupShowUpdatedSongs*>(PopupManager::Instance()->Open(PopupType::PopupShowUpdatedSongs));
    EXPECT_NE(popup, nullptr);
    popup->SetData(songs);
    Step(20);
    return *popup;
  }
};

// The IDs are passed as 2, 1, so the cards must keep the given order and not sort by ID. The third
// card has no song and stays hidden.
TEST_F(UpdatedSongs, OneCardPerSongAndTheRestHidden) {
  PopupShowUpdatedSongs& popup = Open({2, 1});
  EXPECT_EQ(popup.updateSongButtons[0]->songData, Song(2));
  EXPECT_EQ(popup.updateSongButtons[0]->textSongName->text, "Song 2");
  EXPECT_EQ(popup.updateSongButtons[1]->songData, Song(1));
  EXPECT_TRUE(popup.updateSongButtons[1]->gameObject().activeSelf());
  EXPECT_FALSE(popup.updateSongButtons[2]->gameObject().activeSelf());
}

TEST_F(UpdatedSongs, LockedCardsKeepTheirPlayButtonAndReportThePopup) {
  PopupShowUpdatedSongs& popup = Open({1, 0});
  UpdateSongButton& locked = *popup.updateSongButtons[0];
  EXPECT_TRUE(locked.playButton->gameObject().activeInHierarchy());
  EXPECT_TRUE(locked.lockUI->gameObject().activeInHierarchy());
  EXPECT_EQ(locked.lockUI->textPrice->text, "40");
  // Calls the handler directly, so the lock itself has to stop the start, not a covered or missing
  // button.
  locked.OnPressPlayGame();
  EXPECT_EQ(GameManager::currentSong, nullptr) << "a locked song does not start";

  // Exactly the price of song 1, so the tap on its lock box can pay for it.
  PlayerDataManager::Instance()->GainJewel(40);
  TapObject(locked.lockUI->gameObject());
  EXPECT_TRUE(PlayerDataManager::Instance()->isUnlockedSong(1));
  EXPECT_EQ(AppEventManager::songUnlockPlacement, SongUnlockPlacement::UpdatePopup);
  // The song counts as unlocked at once, but the lock box is given these steps to go away.
  Step(40);
  EXPECT_FALSE(locked.lockUI->gameObject().activeSelf());

  TapObject(popup.updateSongButtons[1]->playButton->gameObject());
  EXPECT_EQ(GameManager::currentSong, Song(0));
  EXPECT_EQ(AppEventManager::gameStartPlacement, GameStartPlacement::UpdatePopup);
}

}  // namespace
}  // namespace emberglen
