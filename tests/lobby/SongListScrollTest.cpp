/*
 * Builds the lobby's song list over small catalogues and checks what each tab shows, in which
 * order, and what a tap changes elsewhere. A test writes its songs, and its popular rows if it
 * needs them, before MakeList creates the list; then it taps tabs and reads back the ids and the
 * cards. Player data, the lobby tap count and the current song live in singletons and statics, so
 * several tests check or set that state before they act. The week arithmetic behind the popular
 * rows is tested on its own, without a lobby.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/UISpriteLink.h"
#include "lobby/RankChangeUI.h"
#include "services/AppEventManager.h"
#include "tests/lobby/SongListFixture.h"

namespace emberglen {
namespace {

using testing::SongListFixture;

class SongList : public SongListFixture {};

// A catalogue of `songs` free songs, and the ids the New tab should then list from top to bottom.
struct NewTabCase {
  int songs;
  std::vector<int> expected;
};

// WithParamInterface adds only the parameter, since SongListFixture already brings the gtest base
// class; WeekNumber needs no fixture and so uses TestWithParam.
class NewTab : public SongListFixture, public ::testing::WithParamInterface<NewTabCase> {};

TEST_P(NewTab, ListsTheLastTenSongsHighestIdFirstAndMarksThemSeen) {
  WriteSongs(FreeSongs(GetParam().songs));
  SongListScroll& songs = MakeList();
  // Puts the new songs back to unseen. The check after it proves that the later true comes from
  // listing the New tab and not from building the list.
  PlayerDataManager::Instance()->UpdatedNewSongs();
  ASSERT_FALSE(PlayerDataManager::Instance()->IsViewNewSongs());
  EXPECT_EQ(ListIds(SongListTapType::New), GetParam().expected);
  EXPECT_TRUE(PlayerDataManager::Instance()->IsViewNewSongs());
  // The ten-song limit applies to the tab, not to the catalogue: with 12 songs the tab lists 10,
  // but songDataList still holds 12.
  EXPECT_EQ(songs.songDataList.size(), static_cast<size_t>(GetParam().songs));
}

// One case on each side of the limit of ten: 7 songs are all listed, while 12 songs give ids 11
// down to 2 and drop 1 and 0.
INSTANTIATE_TEST_SUITE_P(Tables, NewTab,
                         ::testing::Values(NewTabCase{7, {6, 5, 4, 3, 2, 1, 0}},
                                           NewTabCase{12, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}));

TEST_F(SongList, MusicShowsEverySongInIdOrderThenThePlaceholderCard) {
  WriteSongs(FreeSongs(3));
  SongListScroll& songs = MakeList();
  EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(songs.lastItemRT);
  EXPECT_EQ(songs.lastItemRT->name(), SongListScroll::kPlaceholderTemplate);
  // Heights grow upwards, so the card further down the list has the smaller y.
  EXPECT_GT(songs.GetSongButton(2)->transform().anchoredPosition.y, songs.lastItemRT->transform().anchoredPosition.y)
      << "the placeholder comes after the last song";
  EXPECT_FALSE(songs.emptyListText->gameObject().activeSelf());
  // Indices count songs only: three songs fill 0 to 2, and the placeholder does not answer to
  // index 3.
  EXPECT_EQ(songs.GetSongButton(3), nullptr);

  TapTab(SongListTapType::New);
  EXPECT_FALSE(songs.lastItemRT) << "only Music ends with the placeholder";
}

TEST_F(SongList, PopularFollowsThisWeeksRowWithRankBoxesAndChangeBadges) {
  // Each popular row pairs a list of song ids with a list of rank changes by position: in the
  // second row song 2 has risen by 2 and song 5 has fallen by 3. Song 3 is in neither row and must
  // not be shown.
  WriteSongs(FreeSongs(6));
  // 16 January 2025 is in week 3, so of two rows the second is this week's.
  WritePopular({{{0, 1, 2}, {0, 0, 0}}, {{4, 2, 5, 0, 1}, {0, 2, -3, 1, 9}}});
  SongListScroll& songs = MakeList();
  TapTab(SongListTapType::Popular);
  ASSERT_EQ(ShownIds(), (std::vector<int>{4, 2, 5, 0, 1}));

  LobbySongButton* first = songs.GetSongButton(0);
  EXPECT_FALSE(first->numberArea->activeSelf());
  EXPECT_TRUE(first->rankArea->activeSelf());
  EXPECT_EQ(first->textRank->text, "#1");
  EXPECT_EQ(first->imageRank->sprite, UISpriteLink::rankTop(0));
  // A change of 0 hides both the number and the arrow.
  EXPECT_FALSE(first->rankChangeUI->textRankChange->gameObject().activeSelf());
  EXPECT_FALSE(first->rankChangeUI->imageRankChange->gameObject().activeSelf());

  const RankChangeUI* up = songs.GetSongButton(1)->rankChangeUI;
  EXPECT_TRUE(up->imageRankChange->gameObject().activeSelf());
  EXPECT_EQ(up->textRankChange->text, "2");
  EXPECT_EQ(up->imageRankChange->sprite, UISpriteLink::rankUp());

  const RankChangeUI* down = songs.GetSongButton(2)->rankChangeUI;
  // The text carries the size of the change without its sign, so -3 reads "3" and only the sprite
  // tells a fall from a rise.
  EXPECT_EQ(down->textRankChange->text, "3");
  EXPECT_EQ(down->imageRankChange->sprite, UISpriteLink::rankDown());

  EXPECT_EQ(songs.GetSongButton(4)->imageRank->sprite, UISpriteLink::rankTop(UISpriteLink::kRankImageCount - 1))
      << "positions past the pictures share the last one";

  // Leaving Popular has to undo the rank look, or Music's cards would keep showing rank boxes in
  // place of their numbers.
  TapTab(SongListTapType::Music);
  EXPECT_TRUE(songs.GetSongButton(0)->numberArea->activeSelf());
  EXPECT_FALSE(songs.GetSongButton(0)->rankArea->activeSelf());
}

struct WeekCase {
  int year, month, day, week;
};

class WeekNumber : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekNumber, CountsWeeksFromMondayWithTheFirstFourDayWeekAsWeekOne) {
  const WeekCase c = GetParam();
  EXPECT_EQ(SongListScroll::WeekOfYear(c.year, c.month, c.day), c.week);
}

// Most dates sit at a year's edge, where the week can belong to the other year. 1 January 2021 is
// a Friday, so that week has three days in 2021 and 3 January still counts as week 53; Monday the
// 4th opens week 1. 30 December 2024 is a Monday whose week has five days in 2025, so it is
// already week 1. 1 January 2026 is a Thursday, which gives exactly the four days needed.
INSTANTIATE_TEST_SUITE_P(Dates, WeekNumber,
                         ::testing::Values(WeekCase{2025, 1, 16, 3}, WeekCase{2021, 1, 3, 53}, WeekCase{2021, 1, 4, 1},
                                           WeekCase{2020, 12, 31, 53}, WeekCase{2024, 12, 30, 1},
                                           WeekCase{2019, 12, 29, 52}, WeekCase{2026, 1, 1, 1},
                                           WeekCase{2023, 6, 15, 24}));

TEST_F(SongList, FavoriteListsFavouritesInIdOrderUnderTheShareBanner) {
  WriteSongs(FreeSongs(5));
  SongListScroll& songs = MakeList();
  EXPECT_FALSE(songs.gameShareBanner->activeSelf());
  EXPECT_FALSE(songs.crossPromotionBanner->activeSelf()) << "no cross promotion to show";
  EXPECT_EQ(songs.padding_top, 0.f);

  // Added as 3 then 1, so the expected order 1, 3 can only come from sorting by id.
  PlayerDataManager::Instance()->AddFavoriteSong(3);
  PlayerDataManager::Instance()->AddFavoriteSong(1);
  TapTab(SongListTapType::Favorite);
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(songs.gameShareBanner->activeSelf());
  EXPECT_EQ(songs.padding_top, SongListScroll::kBannerHeight);
  // A rect's y is its lower edge, so this compares the top of the card with the bottom of the
  // banner.
  EXPECT_LT(songs.GetSongButton(0)->transform().worldRect().yMax(), songs.gameShareBanner->transform().worldRect().y)
      << "the first card sits below the banner";
}

TEST_F(SongList, AnEmptyTabShowsItsOwnText) {
  WriteSongs(FreeSongs(2));
  WritePopular({{{}, {}}});
  SongListScroll& songs = MakeList();
  for (const SongListTapType tab : {SongListTapType::Favorite, SongListTapType::Popular}) {
    TapTab(tab);
    SCOPED_TRACE(ToString(tab));
    EXPECT_TRUE(songs.emptyListText->gameObject().activeSelf());
    EXPECT_EQ(songs.emptyListText->text, std::string("Empty ") + ToString(tab)) << "Lobby_Tap_{0}_Empty";
    EXPECT_TRUE(ShownIds().empty());
  }
  // New has two songs, so the text left by the empty tabs must go away again.
  TapTab(SongListTapType::New);
  EXPECT_FALSE(songs.emptyListText->gameObject().activeSelf());
}

TEST_F(SongList, TurningATabOnCountsOneLobbyTapAndSetsThePlacements) {
  WriteSongs(FreeSongs(4));
  SongListScroll& songs = MakeList();
  ASSERT_EQ(LobbyManager::lobbyTapCount, 0) << "the first tab is shown without a tap";
  TapTab(SongListTapType::Popular);
  EXPECT_EQ(songs.GetCurrentTapType(), SongListTapType::Popular);
  EXPECT_EQ(LobbyManager::lobbyTapCount, 1) << "the tab turned off does not count";
  EXPECT_EQ(songs.TapTypeToGameStartPlacement(), GameStartPlacement::Popular);
  EXPECT_EQ(songs.TapTypeToSongUnlockPlacement(), SongUnlockPlacement::Popular);
  TapTab(SongListTapType::Popular);
  EXPECT_EQ(LobbyManager::lobbyTapCount, 1) << "the tab already on does not change";
  // Favorite and Music bring the count from 1 to 3, the last value without an advert; New makes it
  // 4.
  TapTab(SongListTapType::Favorite);
  TapTab(SongListTapType::Music);
  EXPECT_EQ(ads->interstitials, 0);
  TapTab(SongListTapType::New);
  EXPECT_EQ(ads->interstitials, 1) << "the fourth lobby tap asks for an advert";
  EXPECT_EQ(songs.TapTypeToGameStartPlacement(), GameStartPlacement::New);
}

TEST_F(SongList, ARunStartedFromATabReportsThatTab) {
  WriteSongs(FreeSongs(4));
  SongListScroll& songs = MakeList();
  TapTab(SongListTapType::New);
  LobbySongButton* card = songs.GetSongButton(0);
  // With four songs, New puts id 3 first where Music would put id 0, so this also shows that the
  // tab has changed.
  ASSERT_EQ(card->songData->id, 3);
  TapObject(card->playButton->gameObject());
  EXPECT_EQ(GameManager::currentSong, Song(3)) << "the catalogue's own song object";
  EXPECT_EQ(AppEventManager::gameStartPlacement, GameStartPlacement::New);
}

TEST_F(SongList, OpensAtTheSongPlayedLast) {
  WriteSongs(FreeSongs(30));
  GameDataManager::Instance();
  // Set before MakeList, because nothing after it asks the list to scroll: the opening position is
  // settled while the list is built.
  GameManager::currentSong = Song(24);
  SongListScroll& songs = MakeList();
  LobbySongButton* card = songs.GetSongButton(24);
  ASSERT_NE(card, nullptr);
  const engine::Rect view = songs.viewport()->worldRect();
  const engine::Vector2 centre = card->transform().worldRect().center();
  EXPECT_TRUE(view.Contains(centre)) << "the played song's card is in view";
  // GetSongButton finds only cards that exist at the moment, so null here means out of view, not
  // missing from the list.
  EXPECT_EQ(songs.GetSongButton(0), nullptr) << "the top of the list has scrolled away";
}

TEST_F(SongList, KeepsItsBottomClearOfTheBannerAdvert) {
  WriteSongs(FreeSongs(12));
  SongListScroll& songs = MakeList();
  EXPECT_FLOAT_EQ(songs.viewport()->worldRect().y, 0.f);
  ads->bannerHeight = 150.f;
  // Nothing tells the list about the new banner height; it has these two frames to notice it and
  // raise its lower edge from 0 to 150.
  Step(2);
  EXPECT_FLOAT_EQ(songs.viewport()->worldRect().y, 150.f);
  EXPECT_EQ(ShownIds().front(), 0) << "rebuilt for the smaller view";
}

}  // namespace
}  // namespace emberglen
