/*
 * Checks the first-launch choice between two tiles: what it offers, what a tap on an entry changes
 * and reports, and what must not dismiss it. SetUp marks the record as a first play and opens the
 * popup, so the test bodies begin with it on screen and closeActions at zero. A valid choice is
 * followed through the player record, two analytics events and the popup stack; a refused one must
 * leave those as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/ApplicationManager.h"
#include "frame/PopupManager.h"
#include "lobby/PopupTutorialTileSelect.h"
#include "tests/lobby/TutorialFixture.h"

namespace emberglen {
namespace {

class TutorialTileSelect : public testing::TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    // A first launch on a new record, which already wears tile 0.
    PlayerDataManager::Instance()->isFirstPlay = true;
    // Tile 0 is the baseline for the later checks: the refusal test reads an unchanged selection
    // as 0.
    ASSERT_EQ(PlayerDataManager::Instance()->GetSelectedTileID(), 0);
    popup = dynamic_cast<PopupTutorialTileSelect*>(
        PopupManager::Instance()->Open(PopupType::PopupTutorialTileSelect, [this] { ++closeActions; }));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use popup
    // without checking it again.
    ASSERT_NE(popup, nullptr);
    Step(20);
  }

  static std::string TileEnglishName(int id) { return GameDataManager::Instance()->tiles.at(id).nameEn; }

  PopupTutorialTileSelect* popup = nullptr;
  int closeActions = 0;
};

TEST_F(TutorialTileSelect, OffersTwoFreeTilesWithTheirPicturesAndNames) {
  const auto& tiles = GameDataManager::Instance()->tiles;
  for (int i = 0; i < 2; ++i) {
    const int id = popup->tutorialTileIndex[i];
    ASSERT_TRUE(tiles.contains(id));
    EXPECT_TRUE(PlayerDataManager::Instance()->IsUnLockedTile(id)) << "tile " << id << " must be free on a new record";
    EXPECT_EQ(popup->tileImages[i]->sprite, tiles.at(id).spriteNormal);
    EXPECT_NE(popup->tileImages[i]->sprite, nullptr);
    EXPECT_EQ(popup->tileNames[i]->text, TileEnglishName(id));
    EXPECT_EQ(popup->tileButtons[i]->gameObject().name(), "TutorialTile" + std::to_string(i));
  }
  // Without this, the same free tile offered twice would pass the loop above.
  EXPECT_NE(popup->tutorialTileIndex[0], popup->tutorialTileIndex[1]);
}

// Tapping an entry selects its tile, reports the change and the funnel step with the tile's
// English name, and closes the choice once. Entry 0 is the tile a new record already wears.
class TutorialTileTap : public TutorialTileSelect, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialTileTap, SelectsReportsAndCloses) {
  const int entry = GetParam();
  const int id = popup->tutorialTileIndex[entry];
  TapCanvas(popup->tileButtons[entry]->gameObject().transform().worldRect().center());

  EXPECT_EQ(PlayerDataManager::Instance()->GetSelectedTileID(), id);
  const auto changes = Events("TILE_CHANGED");
  // Asserting the count first keeps the index below in range, and also catches a choice that is
  // reported twice.
  ASSERT_EQ(changes.size(), 1u);
  // The expected previous tile is -1, not the 0 that the record holds before the tap, and that
  // goes for both entries.
  EXPECT_EQ(changes[0]["parameters"]["TILE_TYPE_BEFORE"], -1);
  EXPECT_EQ(changes[0]["parameters"]["TILE_TYPE_NEW"], id);
  const auto funnel = Events("INITIAL_LAUNCH_FUNNEL");
  ASSERT_EQ(funnel.size(), 1u);
  EXPECT_EQ(funnel[0]["parameters"]["step"], "03_2. Character Select");
  // An empty name would make the comparison below pass with nothing reported, so it is ruled out
  // first.
  EXPECT_FALSE(TileEnglishName(id).empty());
  EXPECT_EQ(funnel[0]["parameters"]["parameter"], TileEnglishName(id));
  EXPECT_EQ(closeActions, 1);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  EXPECT_EQ(backgroundTaps, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEntries, TutorialTileTap, ::testing::Values(0, 1));

TEST_F(TutorialTileSelect, IgnoresAnEntryOutsideTheTwoOrATileNotInTheTable) {
  // This makes index 1 a valid entry whose tile id has no row in the table, while -1 and 2 fall
  // just outside the two entries. The loop so covers both kinds of refusal.
  popup->tutorialTileIndex[1] = 9999;
  for (int index : {-1, 2, 1}) {
    SCOPED_TRACE(index);
    // SelectTile is called directly because no button exists for -1 or 2. The calls share one
    // popup, so a refusal must also leave it usable for the next index.
    popup->SelectTile(index);
    EXPECT_EQ(PlayerDataManager::Instance()->GetSelectedTileID(), 0) << "the selection is left alone";
    EXPECT_TRUE(Events("TILE_CHANGED").empty());
    EXPECT_TRUE(Events("INITIAL_LAUNCH_FUNNEL").empty());
    EXPECT_EQ(closeActions, 0);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), popup);
  }
}

TEST_F(TutorialTileSelect, NeitherTheBackKeyNorTheBackPanelSkipsTheChoice) {
  ApplicationManager::Instance();
  PressKey(engine::KeyCode::Escape);
  Step();
  ReleaseKey(engine::KeyCode::Escape);
  Step();
  // This point is near the canvas corner, away from the entries, so the tap meets the panel behind
  // them.
  TapCanvas({60.f, 60.f});
  EXPECT_EQ(closeActions, 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), popup);
}

}  // namespace
}  // namespace emberglen
