/*
 * Tests the song card both inside the lobby's list and alone in a result-screen slot. The list
 * tests write a small song table, build the list, tap a card's parts and then compare what the
 * card shows with the player's data, the recorded events and the advert counters. Data changed
 * behind a card's back reaches it through a refresh, and unlocks and previews run on over frames,
 * so the order of change, refresh and step matters. A table-driven part checks how the info text
 * is split into composer and title.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/UISpriteLink.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "lobby/LockUI.h"
#include "lobby/PopupTutorialBlocker.h"
#include "services/AppEventManager.h"
#include "tests/lobby/SongListFixture.h"

namespace emberglen {
namespace {

using testing::SongListFixture;
using testing::SongRow;

// Expected texts are plain C strings; an empty title means the info had no usable second piece.
struct SplitCase {
  const char* info;
  const char* composer;
  const char* title;
};

class SongInfoSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SongInfoSplit, ReadsComposerThenTitleFromTheFirstTwoPieces) {
  const auto [composer, title] = LobbySongButton::SplitSongInfo(GetParam().info);
  EXPECT_EQ(composer, GetParam().composer);
  EXPECT_EQ(title, GetParam().title);
}

// Pieces are cut at the hyphen and trimmed, and anything after the second is dropped: "A-B-C-D"
// gives A and B. Without a hyphen the whole text becomes the composer and the title stays empty. A
// hyphenated composer or title would therefore be cut short.
INSTANTIATE_TEST_SUITE_P(
    Infos, SongInfoSplit,
    ::testing::Values(SplitCase{"Beethoven - Ode to Joy", "Beethoven", "Ode to Joy"},
                      SplitCase{"  Grieg-Morning Mood  ", "Grieg", "Morning Mood"},
                      SplitCase{"Traditional - Auld Lang Syne - Remix", "Traditional", "Auld Lang Syne"},
                      SplitCase{"A-B-C-D", "A", "B"}, SplitCase{"Mozart - ", "Mozart", ""},
                      SplitCase{"Untitled", "Untitled", ""}));

class SongCard : public SongListFixture {
 protected:
  // Songs 0 Free, 1 Jewel 50, 2 AD 3, 3 AD 1, 4 Puzzle 2 (tagged New), 5 Free (tagged Hot).
  SongListScroll& MakeCatalogue() {
    // A row reads id, unlock type, amount needed and tag, and {0} relies on the defaults for a
    // free, untagged song. Ids match positions in the list, so Card(n) shows Song(n) in these
    // tests.
    WriteSongs({{0}, {1, UnlockType::Jewel, 50}, {2, UnlockType::AD, 3}, {3, UnlockType::AD, 1},
                {4, UnlockType::Puzzle, 2, TagType::New}, {5, UnlockType::Free, 0, TagType::Hot}});
    return MakeList();
  }
  // The pointer is dereferenced unchecked, so the list must have been made and must hold a card at
  // this index.
  LobbySongButton& Card(int index) { return *list->GetSongButton(index); }
  // Asks for activity in the whole hierarchy, so a part under a hidden parent counts as hidden
  // although its own flag is on.
  static bool Shown(const engine::Component* part) { return part->gameObject().activeInHierarchy(); }
  static bool Shown(const engine::GameObject* part) { return part->activeInHierarchy(); }
};

TEST_F(SongCard, ShowsNumberNamesDifficultyAndTier) {
  MakeCatalogue();
  PlayerDataManager::Instance()->SetSongTier(2, 2);
  // The tier was written straight to the player's data after the cards were filled, so they have
  // to be refreshed to show it.
  list->RefreshAllItem();
  LobbySongButton& card = Card(2);
  EXPECT_EQ(card.textNumber->text, "3");
  EXPECT_EQ(card.textComposer->text, "Composer 2");
  EXPECT_EQ(card.textSongName->text, "Song 2");
  EXPECT_EQ(card.textDifficulty->text, "Key : Difficulty_Hard") << "the key of the song's difficulty";
  EXPECT_EQ(card.imageDifficulty->sprite, UISpriteLink::difficultyImage(Difficulty::Hard));
  // Tier images count from 0, so tier 2 lights index 1 and leaves index 2 dark.
  EXPECT_EQ(card.tierUI->tierImages[1]->sprite, TierInfo::GeTierImageOn(0));
  EXPECT_EQ(card.tierUI->tierImages[2]->sprite, TierInfo::GeTierImageOff(0)) << "unreached tiers show unlit";
}

TEST_F(SongCard, TagBadgeSitsTenUnitsAfterTheName) {
  MakeCatalogue();
  EXPECT_FALSE(Shown(Card(0).imageTag)) << "no tag";
  for (const int index : {4, 5}) {
    LobbySongButton& card = Card(index);
    ASSERT_TRUE(Shown(card.imageTag));
    EXPECT_EQ(card.imageTag->sprite, UISpriteLink::tagImage(index == 4 ? TagType::New : TagType::Hot));
    const engine::RectTransform& name = card.textSongName->transform();
    // The badge is placed by the text's preferred width, not the width of its box, so it follows
    // short and long names alike.
    EXPECT_FLOAT_EQ(card.imageTag->transform().anchoredPosition.x,
                    name.anchoredPosition.x + card.textSongName->preferredWidth() + LobbySongButton::kTagGap);
  }
}

TEST_F(SongCard, LockedSongsShowTheLockBoxAndCannotStart) {
  MakeCatalogue();
  LobbySongButton& free = Card(0);
  EXPECT_TRUE(Shown(free.playButton));
  EXPECT_FALSE(Shown(free.lockUI));
  EXPECT_FALSE(Shown(free.lockImage));
  EXPECT_FALSE(Shown(free.lockedBackground));

  LobbySongButton& locked = Card(1);
  EXPECT_FALSE(Shown(locked.playButton));
  EXPECT_TRUE(Shown(locked.lockUI));
  EXPECT_EQ(locked.lockUI->textPrice->text, "50");
  EXPECT_TRUE(Shown(locked.lockImage));
  EXPECT_TRUE(Shown(locked.lockedBackground));
  // An advert lock that needs a single advert reads Unlock, while one that needs three shows its
  // progress, starting at 0 / 3.
  EXPECT_EQ(Card(3).lockUI->textPrice->text, "Unlock");
  EXPECT_EQ(Card(2).lockUI->textPrice->text, "0 / 3");

  // The play button is hidden on a locked card, so the handler is called directly to show that it
  // refuses by itself.
  locked.OnPressPlayGame();
  Step();
  EXPECT_EQ(GameManager::currentSong, nullptr);
  EXPECT_FALSE(SceneControlManager::Instance()->isSwitching());
}

// A song whose chart cannot be played is offered neither for play, nor preview, nor unlocking.
TEST_F(SongCard, ASongWithoutAPlayableChartIsShownUnplayableAndCannotStart) {
  WriteSongs({{0}, {1, UnlockType::Jewel, 50}});
  // The chart name is broken before the list is made, because the cards decide what to offer when
  // they are filled. One free and one locked song are used, so that neither the play button nor
  // the lock box slips through.
  for (const int id : {0, 1}) Song(id)->songJsonName = "absent";
  MakeList();
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    LobbySongButton& card = Card(index);
    EXPECT_FALSE(Shown(card.playButton));
    EXPECT_FALSE(Shown(card.previewPlayButton));
    EXPECT_FALSE(Shown(card.lockUI));
    EXPECT_FALSE(Shown(card.lockImage));
    EXPECT_TRUE(Shown(card.lockedBackground));
  }
  Card(0).OnPressPlayGame();
  Step();
  EXPECT_EQ(GameManager::currentSong, nullptr);
  EXPECT_FALSE(SceneControlManager::Instance()->isSwitching());
}

TEST_F(SongCard, JewelUnlockNeedsTheWholePrice) {
  MakeCatalogue();
  PlayerDataManager* player = PlayerDataManager::Instance();
  // Gaining the difference sets the balance to exactly 49, one short of the price, whatever the
  // player started with.
  player->GainJewel(49 - player->GetOwnJewel());
  LobbySongButton& card = Card(1);
  TapObject(card.lockUI->gameObject());
  EXPECT_EQ(player->GetOwnJewel(), 49);
  EXPECT_FALSE(player->isUnlockedSong(1));
  EXPECT_TRUE(Shown(card.lockUI));

  // 49 + 11 = 60, and the price of 50 leaves the 10 checked below.
  player->GainJewel(11);
  TapObject(card.lockUI->gameObject());
  EXPECT_TRUE(player->isUnlockedSong(1));
  EXPECT_EQ(player->GetOwnJewel(), 10);
  EXPECT_EQ(AppEventManager::songUnlockPlacement, SongUnlockPlacement::Music);
  EXPECT_TRUE(Shown(card.playButton)) << "the play button shows as the unlock plays";
  ASSERT_EQ(Events("JEWEL_CONSUMED").size(), 1u);
  EXPECT_EQ(Events("JEWEL_CONSUMED")[0]["ConsumedBy"], "UnlockSong");

  // Seconds become frames at 50 a second, with two spare frames, so the unlock animation has ended
  // before its final state is read.
  Step(static_cast<int>(LobbySongButton::kUnlockSeconds * 50.f) + 2);
  EXPECT_FALSE(Shown(card.lockUI));
  EXPECT_TRUE(Shown(card.playButton));
  EXPECT_FLOAT_EQ(card.playButton->transform().localScale.x, 1.f);
  EXPECT_FALSE(Shown(card.lockedBackground));
}

TEST_F(SongCard, EachWatchedAdvertCountsOneTowardTheUnlock) {
  MakeCatalogue();
  PlayerDataManager* player = PlayerDataManager::Instance();
  LobbySongButton& card = Card(2);
  TapObject(card.lockUI->gameObject());
  // The count and the price text are updated after the advert finishes, a frame or so after the
  // tap.
  Step(2);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(AdNetworkManager::Instance()->currentRewaredPlacement, AdPlacement::Song_Unlock);
  EXPECT_EQ(player->GetSongCollect(2), 1);
  EXPECT_EQ(card.lockUI->textPrice->text, "1 / 3") << "refreshed after the advert";
  EXPECT_FALSE(player->isUnlockedSong(2));

  // Two more adverts take the count from 1 to the 3 this song needs.
  TapObject(card.lockUI->gameObject());
  TapObject(card.lockUI->gameObject());
  Step(2);
  EXPECT_TRUE(player->isUnlockedSong(2));
  Step(40);
  EXPECT_FALSE(Shown(card.lockUI));
  EXPECT_TRUE(Shown(card.playButton));

  // With no advert to fill the request, the tap must leave the count alone and tell the player
  // through a warning.
  ads->filled = false;
  TapObject(Card(3).lockUI->gameObject());
  Step(2);
  EXPECT_EQ(player->GetSongCollect(3), 0) << "no advert, no count";
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupWarning);
}

// The lock box is visible on a puzzle song, but tapping it neither shows an advert nor adds to the
// count.
TEST_F(SongCard, PuzzleSongsIgnoreTheLockBox) {
  MakeCatalogue();
  TapObject(Card(4).lockUI->gameObject());
  Step(2);
  EXPECT_EQ(PlayerDataManager::Instance()->GetSongCollect(4), 0);
  EXPECT_EQ(ads->shown, 0);
}

TEST_F(SongCard, PreviewSwitchesButtonsAndFillsItsGaugeOverSevenSeconds) {
  MakeCatalogue();
  LobbySongButton& first = Card(0);
  LobbySongButton& second = Card(5);
  TapObject(first.previewPlayButton->gameObject());
  EXPECT_TRUE(Shown(first.previewStopButton));
  EXPECT_FALSE(Shown(first.previewPlayButton));
  EXPECT_TRUE(Shown(first.imagePreviewGauge));
  ASSERT_EQ(Events("SONG_LISTEN").size(), 1u);
  EXPECT_EQ(Events("SONG_LISTEN")[0]["SONG_NUMBER"], 0);

  // 100 frames are two seconds, about 0.29 of the seven-second preview, which is why the gauge
  // must have passed 0.2.
  Step(100);
  const float played = SongPlayManager::Instance()->currentSongPlayedTime;
  EXPECT_NEAR(first.imagePreviewGauge->fillAmount, played / LobbySongButton::kPreviewTime, 0.03f);
  EXPECT_GT(first.imagePreviewGauge->fillAmount, 0.2f);

  TapObject(second.previewPlayButton->gameObject());
  EXPECT_TRUE(Shown(second.previewStopButton));
  EXPECT_TRUE(Shown(first.previewPlayButton)) << "another song took over the preview";
  EXPECT_FALSE(Shown(first.imagePreviewGauge));

  // The second preview of a launch waits half a second for its interstitial.
  EXPECT_EQ(ads->interstitials, 1);
  // Half a second of waiting plus seven of playing makes 375 frames, at which point the preview is
  // just about to end; ten more frames carry it past the end. Shortening the wait or the preview
  // time moves both checks.
  Step(7 * 50 + 25);
  EXPECT_TRUE(Shown(second.previewStopButton));
  Step(10);
  EXPECT_TRUE(Shown(second.previewPlayButton)) << "the preview ended by itself";
  EXPECT_FALSE(Shown(second.previewStopButton));

  TapObject(second.previewPlayButton->gameObject());
  TapObject(second.previewStopButton->gameObject());
  EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
  EXPECT_TRUE(Shown(second.previewPlayButton));
}

TEST_F(SongCard, HeartTogglesTheFavourite) {
  MakeCatalogue();
  LobbySongButton& card = Card(0);
  TapObject(card.favoriteToggle->gameObject());
  EXPECT_TRUE(PlayerDataManager::Instance()->IsFavoriteSong(0));
  TapObject(card.favoriteToggle->gameObject());
  EXPECT_FALSE(PlayerDataManager::Instance()->IsFavoriteSong(0));
  // This favourite is added behind the card's back, so its heart turns on with the refresh, not by
  // itself.
  PlayerDataManager::Instance()->AddFavoriteSong(5);
  list->RefreshAllItem();
  EXPECT_TRUE(Card(5).favoriteToggle->isOn());
}

TEST_F(SongCard, FocusOpensTheBlockerOverThePlayButtonAndClosingStartsTheSong) {
  MakeCatalogue();
  LobbySongButton& card = Card(0);
  card.ShowFocus();
  // Gives the blocker time to open and take its place before its window is measured.
  Step(20);
  auto* blocker = dynamic_cast<PopupTutorialBlocker*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->type, PopupType::PopupTutorialBloker);
  // The blocker's opening has a fixed size and is centred on the play button, within one unit, so
  // the player sees which button to press.
  const engine::Rect window = blocker->window->transform().worldRect();
  EXPECT_NEAR(window.width, LobbySongButton::kFocusWidth, 1.f);
  EXPECT_NEAR(window.height, LobbySongButton::kFocusHeight, 1.f);
  const engine::Vector2 play = card.playButton->transform().worldRect().center();
  EXPECT_NEAR(window.center().x, play.x, 1.f);
  EXPECT_NEAR(window.center().y, play.y, 1.f);

  // The tap lands on the opening rather than on the card, and starting the song is the effect
  // checked.
  Tap(window.center());
  EXPECT_EQ(GameManager::currentSong, Song(0));
  EXPECT_EQ(AppEventManager::gameStartPlacement, GameStartPlacement::Music);
}

// The result screen's recommendation: a card of its own, outside any list.
class RecommendedCard : public SongListFixture {
 protected:
  void SetUp() override {
    SongListFixture::SetUp();
    // The song is locked by jewels and tagged, so the tests can cover the unlock and the badge on
    // the same card.
    WriteSongs({{0}, {1, UnlockType::Jewel, 50, TagType::Hot}});
    GameDataManager::Instance();
    engine::GameObject* canvas = engine::GameObject::Create("Result");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* slot = engine::GameObject::Create("RecommendSong", canvas);
    // The slot has its own size, and the card has to fit into it instead of using the list's
    // dimensions.
    slot->transform().sizeDelta = {900.f, 210.f};
    card = LobbySongButton::Create(slot);
    Step();
  }
  LobbySongButton* card = nullptr;
};

TEST_F(RecommendedCard, ShowsItsNumberAndReportsRunsAndUnlocksAsRecommended) {
  // The null list marks the card as a recommendation, which changes the placement reported for
  // runs and unlocks. Index 0 with song 1 shows that the number comes from the song: 1 + 1 = 2.
  card->SetData(Song(1), 0, nullptr);
  const engine::Rect slot = card->gameObject().parent()->transform().worldRect();
  const engine::Rect face = card->transform().worldRect();
  EXPECT_NEAR(face.width, slot.width, 0.5f) << "as wide as its slot";
  EXPECT_LE(face.height, slot.height + 0.5f);
  EXPECT_NEAR(face.width / face.height, LobbySongButton::kCardWidth / LobbySongButton::kCardHeight, 0.01f)
      << "the list card's proportions";
  EXPECT_TRUE(card->numberArea->activeSelf());
  EXPECT_FALSE(card->rankArea->activeSelf());
  EXPECT_EQ(card->textNumber->text, "2");
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->GainJewel(100);
  card->UnlockSong();
  EXPECT_EQ(AppEventManager::songUnlockPlacement, SongUnlockPlacement::EndRecommend);
  EXPECT_TRUE(player->isUnlockedSong(1));

  int built = 0;
  // Registering the scene lets the switch complete, and the counter tells how often it was built.
  engine::SceneManager::Register("Game", [&] { ++built; });
  // The unlock animation has to finish before the play button can be measured and tapped in its
  // final place.
  Step(40);
  const engine::Vector2 play = card->playButton->transform().worldRect().center();
  // The second tap arrives while the first switch is still under way and must not start another.
  Tap(play);
  Tap(play);
  EXPECT_EQ(GameManager::currentSong, Song(1));
  EXPECT_EQ(AppEventManager::gameStartPlacement, GameStartPlacement::EndRecommend);
  ASSERT_TRUE(StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 400));
  EXPECT_EQ(built, 1) << "two quick taps start one switch";
}

TEST_F(RecommendedCard, ALongNameEndsInAnEllipsisWithEveryPartClearOfTheOthers) {
  // The name is set before SetData, which reads it, and is long enough to overflow its box on the
  // card.
  LocalizingStringManager::Instance()->dicStringByKey["Song_Info_1"] = "Traditional - When the Saints Go Marching In";
  card->SetData(Song(1), 0, nullptr);
  Step(2);
  const std::string& shown = card->textSongName->renderedText();
  ASSERT_GE(shown.size(), 3u);
  // The ellipsis character takes three bytes in UTF-8, so the last three bytes of the drawn text
  // are compared.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
  EXPECT_TRUE(shown.starts_with("When the Saints")) << shown;

  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  const engine::Rect heart = card->favoriteToggle->transform().worldRect();
  // The preview play and stop buttons swap places, so the parent they share is measured instead of
  // either one.
  const engine::Rect preview = card->previewPlayButton->gameObject().parent()->transform().worldRect();
  const engine::Rect tag = card->imageTag->transform().worldRect();
  const engine::Rect name = card->textSongName->transform().worldRect();
  EXPECT_FALSE(overlap(heart, preview)) << "the heart on the preview button";
  EXPECT_FALSE(overlap(tag, preview)) << "the badge on the preview button";
  EXPECT_FALSE(overlap(tag, name)) << "the badge on the name";
}

}  // namespace
}  // namespace emberglen
