/*
 * Drives the tile chooser with taps, the mouse wheel and arrow keys, and checks the popup, the
 * player's record, the lobby and the reports together. A tap on a tile selects it or warns, while
 * a tap on its lock box opens the purchase or plays an advert. Tiles 0 to 4 come from the shared
 * fixture; the player's own designs use IDs from 10000 and live on a second tab. Since the chooser
 * picks its tab when it opens, tests set the worn tile, pieces and flags before calling
 * OpenChooser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupWarning.h"
#include "frame/UIManager.h"
#include "game/common/CustomizeTileUI.h"
#include "lobby/LockUI.h"
#include "lobby/PopupTileBuy.h"
#include "lobby/PopupTileGet.h"
#include "tests/lobby/TileChooserFixture.h"

namespace emberglen {
namespace {

using testing::TileChooserFixture;

// How many times the advert offer of the tile unlocks was reported.
int TileAdvertOffers() {
  // Reads the whole file on each call, so the result is a running total and not the number since
  // the last call. A file that cannot be opened yields no lines and counts as 0.
  int found = 0;
  std::ifstream sink(engine::Platform::dataFolder() / "attribution.jsonl");
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // The scene has to match as well as the event name, so offers made for another placement are
    // left out.
    if (event["event"] == "tsl_ad_rv_prompt" && event["values"]["tsl_scene"] == ToString(AdPlacement::Tile_Unlock)) {
      ++found;
    }
  }
  return found;
}

class TileChooser : public TileChooserFixture {};

// The only test here that goes through the lobby's button; the others open the chooser with the
// fixture's helper.
TEST_F(TileChooser, TheLobbysTileButtonOpensTheChooserOnTheTileTabWithEveryTileAndTheClosingCard) {
  TapObject(*Find("Lobby/SafeArea/Body/TileSelectButton"));
  Step(30);
  auto* chooser = dynamic_cast<PopupTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->tileToggle->isOn());
  EXPECT_TRUE(chooser->tileListScroll->gameObject().activeSelf());
  EXPECT_FALSE(chooser->customizeTileListScroll->gameObject().activeSelf());
  EXPECT_EQ(chooser->textTileName->text, "Tile 0");
  for (int id = 0; id <= 4; ++id) EXPECT_NE(TileButton(*chooser, id), nullptr) << "tile " << id;
  engine::GameObject* card = chooser->tileListScroll->lastItemRT.get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name(), TileListScroll::kPlaceholderTemplate);
  // Tiles 0 to 4 take positions 0 to 4, so the closing card belongs at position 5, straight after
  // the last tile.
  EXPECT_EQ(card->transform().anchoredPosition, chooser->tileListScroll->ItemPosition(5));
}

TEST_F(TileChooser, LocksShowWhatIsOwedAndOnlyTheWornTileIsChecked) {
  // One piece of the two that tile 2 needs: it stays locked but its lock box has to read "1 / 2".
  player().GainTileCollect(2, 1);
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  for (int id = 0; id <= 4; ++id) {
    const TileSelectButton* button = TileButton(*chooser, id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->imageLock->gameObject().activeSelf(), id != 0) << "tile " << id;
    EXPECT_EQ(button->lockUI->gameObject().activeSelf(), id != 0) << "tile " << id;
    EXPECT_EQ(button->imageCheck->activeSelf(), id == 0) << "tile " << id;
    EXPECT_EQ(button->imageSelect->activeSelf(), id == 0) << "tile " << id;
  }
  EXPECT_EQ(TileButton(*chooser, 1)->lockUI->textPrice->text, "100");
  EXPECT_EQ(TileButton(*chooser, 2)->lockUI->textPrice->text, "1 / 2");
  EXPECT_EQ(TileButton(*chooser, 3)->lockUI->textPrice->text, "0 / 3");
}

TEST_F(TileChooser, TappingTheSelectedTilePlaysTheClickAndChangesNothing) {
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  const int clicks = Plays("qorv_common_click");
  int changes = 0;
  // The subscription is kept in a local so that it lasts through the tap; the counter would
  // otherwise prove nothing.
  const engine::Subscription watch = PlayerDataManager::onTileSelected.Subscribe([&](int, int) { ++changes; });
  TapObject(TileButton(*chooser, 0)->gameObject());
  EXPECT_EQ(Plays("qorv_common_click"), clicks + 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(player().GetSelectedTileID(), 0);
  // The chooser has to be the only popup, so the tap brought up no warning either.
  EXPECT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupTileSelect});
}

TEST_F(TileChooser, TappingAnUnlockedTileSelectsItNamesItAndMovesTheCheck) {
  // Two pieces unlock tile 4. Popups that the unlock may have brought up are closed next, so the
  // chooser opens on its own and nothing covers the tile.
  player().GainTileCollect(4, 2);
  PopupManager::Instance()->CloseAllPopup();
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  TapObject(TileButton(*chooser, 4)->gameObject());
  EXPECT_EQ(player().GetSelectedTileID(), 4);
  EXPECT_EQ(chooser->textTileName->text, "Tile 4");
  EXPECT_TRUE(TileButton(*chooser, 4)->imageCheck->activeSelf());
  EXPECT_FALSE(TileButton(*chooser, 0)->imageCheck->activeSelf());
  // The lobby behind the popup has to follow the choice too, not just the record and the chooser.
  EXPECT_EQ(lobby().selectedTileIcon, 4);
}

// A tap on a locked tile selects nothing and warns how that tile is unlocked.
struct LockedTileCase {
  int id;
  WarningMessageType warning;
};

class LockedTileTap : public TileChooserFixture, public ::testing::WithParamInterface<LockedTileCase> {};

TEST_P(LockedTileTap, WarnsHowToUnlockIt) {
  const std::string key = WarningMessageKey(GetParam().warning);
  // The key serves as its own text, so the popup's words can be compared with the key whatever the
  // language.
  LocalizingStringManager::Instance()->dicStringByKey[key] = key;
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  // Taps the tile's picture and not its lock box, which has an action of its own: buying for tile
  // 1, an advert for tile 2.
  TapObject(TileButton(*chooser, GetParam().id)->imageTile->gameObject());
  EXPECT_EQ(player().GetSelectedTileID(), 0);
  // The type is asserted before the cast below, which would give a null pointer for another popup.
  ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupWarning);
  EXPECT_EQ(dynamic_cast<PopupWarning*>(PopupManager::Instance()->GetCurrentPopup())->textWarning->text, key);
}

INSTANTIATE_TEST_SUITE_P(ByUnlockType, LockedTileTap,
                         ::testing::Values(LockedTileCase{1, WarningMessageType::Cant_Select_Tile_Jewel},
                                           LockedTileCase{2, WarningMessageType::Cant_Select_Tile_AD},
                                           LockedTileCase{3, WarningMessageType::Cant_Select_Tile_Puzzle}));

class TileBuying : public TileChooserFixture {
 protected:
  // Opens the chooser and taps tile 1's lock box, which opens the buy popup.
  PopupTileBuy* OpenBuy(int jewels) {
    // Writes the balance straight into the record, so the amount is exact whatever the player held
    // before.
    player().userData.jewel = jewels;
    chooser = OpenChooser();
    if (!chooser) return nullptr;
    TapObject(TileButton(*chooser, 1)->lockUI->gameObject());
    Step(20);
    // The cast gives nullptr when another popup is on top, and the callers assert on that before
    // they use the result.
    return dynamic_cast<PopupTileBuy*>(PopupManager::Instance()->GetCurrentPopup());
  }

  PopupTileSelect* chooser = nullptr;
};

// Follows a purchase from the price to the lobby. Of 150 jewels 50 are left, the tile is unlocked
// and worn in one go, and the lobby's mark, checked to be off beforehand, comes on.
TEST_F(TileBuying, BuyingAJewelTileUnlocksAndSelectsItAndTurnsTheLobbyMarkOn) {
  PopupTileBuy* buy = OpenBuy(150);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->textPrice->text, "100");
  EXPECT_FALSE(lobby().tileSelectNotice);
  TapObject(buy->buyButton->gameObject());

  EXPECT_EQ(player().GetOwnJewel(), 50);
  EXPECT_TRUE(player().IsUnLockedTile(1));
  EXPECT_EQ(player().GetSelectedTileID(), 1);
  EXPECT_TRUE(lobby().tileSelectNotice);
  // The buy popup has to be gone, with the popup for the new tile directly above the chooser.
  EXPECT_EQ(OpenTypes(), (std::vector<PopupType>{PopupType::PopupTileSelect, PopupType::PopupTileGet}));
  EXPECT_EQ(dynamic_cast<PopupTileGet*>(PopupManager::Instance()->GetCurrentPopup())->tileID, 1);

  // The chooser is looked at again only after the popup above it has closed, when it has to show
  // the new name and check and no lock.
  PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
  Step(20);
  EXPECT_EQ(chooser->textTileName->text, "Tile 1");
  EXPECT_TRUE(TileButton(*chooser, 1)->imageCheck->activeSelf());
  EXPECT_FALSE(TileButton(*chooser, 1)->lockUI->gameObject().activeSelf());
}

// One jewel short of the price of 100, the closest balance that must still fail. Nothing may be
// taken, unlocked or selected.
TEST_F(TileBuying, TooFewJewelsBuyNothingAndTheBuyPopupStays) {
  PopupTileBuy* buy = OpenBuy(99);
  ASSERT_NE(buy, nullptr);
  TapObject(buy->buyButton->gameObject());
  EXPECT_EQ(player().GetOwnJewel(), 99);
  EXPECT_FALSE(player().IsUnLockedTile(1));
  EXPECT_EQ(player().GetSelectedTileID(), 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupTileBuy);
}

TEST_F(TileChooser, AnAdvertTilesLockBoxPlaysAnAdvertThatAddsOnePiece) {
  auto network = std::make_unique<testing::WatchedVideos>();
  // Taken before the move, which leaves network empty. The manager owns the object from then on,
  // so this pointer is good only while the manager keeps it.
  testing::WatchedVideos* ads = network.get();
  AdNetworkManager::Instance()->adNetwork = std::move(network);
  AdNetworkManager::Instance()->InitAds();
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  TapObject(TileButton(*chooser, 2)->lockUI->gameObject());
  Step(5);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(player().GetTileCollect(2), 1);
  EXPECT_EQ(TileButton(*chooser, 2)->lockUI->textPrice->text, "1 / 2");
  EXPECT_EQ(AdNetworkManager::Instance()->currentRewaredPlacement, AdPlacement::Tile_Unlock);

  // The same tap on a puzzle tile must do nothing at all: the advert count stays at 1 and no popup
  // joins the chooser.
  TapObject(TileButton(*chooser, 3)->lockUI->gameObject());
  Step(5);
  EXPECT_EQ(ads->shown, 1) << "puzzle tiles grow only through present boxes";
  EXPECT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupTileSelect});
}

// SetData turns on the tab of the worn tile and clears that tab's flag only.
struct TabCase {
  int selected;
  bool builtInTab;
};

class ChooserTabs : public TileChooserFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ChooserTabs, OpenOnTheWornTilesTabAndClearItsFlag) {
  // Sets the worn tile before the chooser opens, because that ID decides the tab. Both flags are
  // raised as well, so that the one left standing can be told from the one cleared.
  player().JustChangeSelectedTileID(GetParam().selected);
  PopupTileSelect::showTileSelectNotice = true;
  PopupTileSelect::showCustomTileSelectNotice = true;
  PopupTileSelect* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  const bool builtIn = GetParam().builtInTab;
  EXPECT_EQ(chooser->tileToggle->isOn(), builtIn);
  EXPECT_EQ(chooser->customizeTileToggle->isOn(), !builtIn);
  EXPECT_EQ(chooser->tileListScroll->gameObject().activeSelf(), builtIn);
  EXPECT_EQ(chooser->customizeTileListScroll->gameObject().activeSelf(), !builtIn);
  // With tile 0 worn, the built-in tab opens and its flag drops to false while the designs' flag
  // stays true. With 10000 worn it is the other way round, so each check follows builtIn or its
  // opposite.
  EXPECT_EQ(PopupTileSelect::showTileSelectNotice, !builtIn);
  EXPECT_EQ(PopupTileSelect::showCustomTileSelectNotice, builtIn);
  EXPECT_EQ(chooser->tileNotice->activeSelf(), !builtIn);
  EXPECT_EQ(chooser->customizeTileNotice->activeSelf(), builtIn);
  EXPECT_TRUE(lobby().tileSelectNotice) << "the other tab still has news";

  // The other tab, turned on by a tap, clears its flag too, and the lobby's mark goes out.
  const int clicks = Plays("qorv_common_click");
  // Taps the toggle of the tab that is not showing. With both flags down, nothing is left to keep
  // the lobby's mark lit.
  TapObject((builtIn ? chooser->customizeTileToggle : chooser->tileToggle)->gameObject());
  EXPECT_EQ(Plays("qorv_common_click"), clicks + 1);
  EXPECT_FALSE(PopupTileSelect::showTileSelectNotice);
  EXPECT_FALSE(PopupTileSelect::showCustomTileSelectNotice);
  EXPECT_FALSE(chooser->tileNotice->activeSelf());
  EXPECT_FALSE(chooser->customizeTileNotice->activeSelf());
  EXPECT_FALSE(lobby().tileSelectNotice);
  EXPECT_EQ(chooser->tileListScroll->gameObject().activeSelf(), !builtIn);
}

// One ID from each range: 0 is a built-in tile and 10000 the player's first design.
INSTANTIATE_TEST_SUITE_P(BuiltInOrDesign, ChooserTabs,
                         ::testing::Values(TabCase{0, true}, TabCase{10000, false}));

TEST_F(TileChooser, TheAdvertOfferIsReportedWhileAnAdvertTileIsLocked) {
  ASSERT_NE(OpenChooser(), nullptr);
  // Opening the chooser once reports the offer once, even though its list holds several tiles.
  EXPECT_EQ(TileAdvertOffers(), 1);
  PopupManager::Instance()->CloseAllPopup();
  // Two pieces are the full price of tile 2. Because the count is a running total, a second
  // opening that reports nothing leaves it at 1.
  player().GainTileCollect(2, 2);
  PopupManager::Instance()->CloseAllPopup();
  ASSERT_NE(OpenChooser(), nullptr);
  EXPECT_EQ(TileAdvertOffers(), 1) << "every advert tile is unlocked";
}

// Six lines of tiles, more than the list shows at once.
class LongTileList : public TileChooserFixture {
 protected:
  void SetUp() override {
    TileChooserFixture::SetUp();
    // Adds 13 free tiles, 5 to 17, to the fixture's five, which makes 18, or three to a line. They
    // have to be in the table before the chooser opens and fills its list.
    for (int id = 5; id < 18; ++id) GameDataManager::Instance()->tiles[id] = testing::MakeTile(id, UnlockType::Free, 0);
    chooser = OpenChooser();
    // A failed ASSERT in SetUp keeps the test body from running, so the tests below can use
    // chooser without a check.
    ASSERT_NE(chooser, nullptr);
  }

  // The content's y grows as the list moves down, so a larger value means further from the top.
  float ScrolledDown() const { return chooser->tileListScroll->ContentPosition().y; }

  PopupTileSelect* chooser = nullptr;
};

TEST_F(LongTileList, TheMouseWheelScrollsTheList) {
  const float top = ScrolledDown();
  // A negative y turns the wheel down. The pointer is put over the middle of the list, so the list
  // is what receives the turn.
  Scroll(chooser->tileListScroll->transform().worldRect().center(), {0.f, -3.f});
  Step(20);
  EXPECT_GT(ScrolledDown(), top + 50.f);
}

TEST_F(LongTileList, ArrowKeysWalkTheFocusDownTheListAndTheListFollowsIt) {
  const float top = ScrolledDown();
  // Each press is released and given some steps before the next one, so that the nine count as
  // separate moves and not as one held key.
  for (int press = 0; press < 9; ++press) {
    PressKey(engine::KeyCode::Down);
    ReleaseKey(engine::KeyCode::Down);
    Step(5);
  }
  // Lets the scrolling settle, since the focused tile's place in the view is measured below.
  Step(40);
  engine::GameObject* focused = engine::EventSystem::Current()->currentSelectedGameObject();
  ASSERT_NE(focused, nullptr);
  const auto* button = focused->GetComponent<TileSelectButton>();
  ASSERT_NE(button, nullptr) << focused->name();
  // Three tiles to a line put indexes 0 to 5 on the first two lines, so index 6 begins the third.
  EXPECT_GE(button->index, 6) << "past the lines shown at first";
  EXPECT_GT(ScrolledDown(), top + 50.f);
  EXPECT_TRUE(engine::EventSystem::Current()->focusVisible());
  const engine::Rect view = chooser->tileListScroll->viewport()->worldRect();
  // Moving the focus is not enough: the list has to bring the tile along, so its centre must lie
  // inside the viewport.
  EXPECT_TRUE(view.Contains(button->transform().worldRect().center())) << "the focused tile is in view";
}

class DesignList : public TileChooserFixture {
 protected:
  PopupTileSelect* OpenOnDesigns() {
    // 10000 is the first design's ID, and wearing it makes the chooser open on the designs tab
    // without a tap on the toggle.
    player().JustChangeSelectedTileID(10000);
    return OpenChooser();
  }
};

TEST_F(DesignList, TheOnlyUndressedDesignShowsThePromptAndPadsTheListForIt) {
  // The prompt depends on there being a single design, so the starting state is asserted before
  // anything is opened.
  ASSERT_EQ(player().GetCustomizedTileDatas().size(), 1u);
  PopupTileSelect* chooser = OpenOnDesigns();
  ASSERT_NE(chooser, nullptr);
  CustomizeTileListScroll& list = *chooser->customizeTileListScroll;
  ASSERT_TRUE(list.promptBlock->activeSelf());
  const float block = list.promptBlock->transform().sizeDelta.y;
  EXPECT_GT(block, 0.f);
  // The plain padding is 30 and the prompt's height is added to it, so a block 200 high would give
  // 230. Without the extra room the last designs could end up behind the prompt.
  EXPECT_FLOAT_EQ(list.padding_bottom, block + 30.f);
  EXPECT_NE(DesignButton(*chooser, 0), nullptr);
  EXPECT_EQ(list.lastItemRT.get(), nullptr) << "no closing card on the designs tab";
}

// Anything worn, or a second design, takes the prompt away.
class DesignListWithoutPrompt : public DesignList, public ::testing::WithParamInterface<int> {};

TEST_P(DesignListWithoutPrompt, HidesThePromptAndKeepsThePlainPadding) {
  CustomizedTileData& first = player().GetCustomizedTileDatas().front();
  // Each case breaks one condition of the prompt: 0 dresses the only design, 1 changes its lip,
  // and 2 adds a second design and leaves both bare.
  switch (GetParam()) {
    case 0: first.clothBottom = 1; break;
    case 1: first.lip = 2; break;
    default: player().AddCustomizeTileSlot(); break;
  }
  PopupTileSelect* chooser = OpenOnDesigns();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->customizeTileListScroll->promptBlock->activeSelf());
  // With the prompt gone its height has to leave the padding too, which returns to the plain 30.
  EXPECT_FLOAT_EQ(chooser->customizeTileListScroll->padding_bottom, 30.f);
}

INSTANTIATE_TEST_SUITE_P(WornOrSecond, DesignListWithoutPrompt, ::testing::Values(0, 1, 2));

TEST_F(DesignList, TappingADesignWearsItAndNamesIt) {
  // The new slot has index 1, so its tile ID is 10000 + 1 = 10001, the value expected after the
  // tap.
  player().AddCustomizeTileSlot();
  player().GetCustomizedTileDatas()[1].tileName = "Second";
  PopupTileSelect* chooser = OpenOnDesigns();
  ASSERT_NE(chooser, nullptr);
  const int clicks = Plays("qorv_common_click");
  // Taps the design's picture; the edit button on the same card leads to the editor and wears
  // nothing.
  TapObject(DesignButton(*chooser, 1)->customizeTile->gameObject());
  EXPECT_EQ(Plays("qorv_common_click"), clicks + 1);
  EXPECT_EQ(player().GetSelectedTileID(), 10001);
  EXPECT_EQ(chooser->textTileName->text, "Second");
  EXPECT_TRUE(DesignButton(*chooser, 1)->imageCheck->activeSelf());
  EXPECT_FALSE(DesignButton(*chooser, 0)->imageCheck->activeSelf());
}

TEST_F(DesignList, ADesignsEditButtonOpensTheEditorAtThatDesignUncounted) {
  player().AddCustomizeTileSlot();
  PopupTileSelect* chooser = OpenOnDesigns();
  ASSERT_NE(chooser, nullptr);
  std::vector<int> movedTo;
  const engine::Subscription moves = UIManager::onCustomizeDesignRequested.Subscribe([&](int index) {
    // Checked inside the callback, because the order matters: the editor must already be the
    // current popup when it is asked to move to a design.
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCustomizeTile) << "opened first";
    movedTo.push_back(index);
  });
  int openings = 0;
  const engine::Subscription opened =
      UIManager::onCustomizePopupOpening.Subscribe([&](OpenPopupCustomizeWhere) { ++openings; });
  const int counted = player().GetOpenCustomizeCount();

  TapObject(DesignButton(*chooser, 1)->editButton->gameObject());
  // Exactly one request, with the index in the list and not the tile ID: 1, not 10001.
  EXPECT_EQ(movedTo, std::vector<int>{1});
  // Unlike the prompt's button in the next test, this way in neither announces an opening nor
  // raises the player's count.
  EXPECT_EQ(openings, 0);
  EXPECT_EQ(player().GetOpenCustomizeCount(), counted);
  EXPECT_EQ(player().GetSelectedTileID(), 10000) << "opening the editor wears nothing new";
}

TEST_F(DesignList, ThePromptsButtonClosesTheChooserForTheEditorAsFromTheChooser) {
  PopupTileSelect* chooser = OpenOnDesigns();
  ASSERT_NE(chooser, nullptr);
  std::vector<OpenPopupCustomizeWhere> openings;
  const engine::Subscription opened =
      UIManager::onCustomizePopupOpening.Subscribe([&](OpenPopupCustomizeWhere where) { openings.push_back(where); });
  const int counted = player().GetOpenCustomizeCount();
  TapObject(*chooser->customizeTileListScroll->promptBlock->Find("OpenCustomizeButton"));
  // One opening, announced with the place it came from. The count goes up by one with it, and the
  // list of open popups below must hold the editor alone, so the chooser has closed and does not
  // wait underneath.
  EXPECT_EQ(openings, std::vector<OpenPopupCustomizeWhere>{OpenPopupCustomizeWhere::TILE_TAP});
  EXPECT_EQ(player().GetOpenCustomizeCount(), counted + 1);
  EXPECT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupCustomizeTile});
}

}  // namespace
}  // namespace emberglen
