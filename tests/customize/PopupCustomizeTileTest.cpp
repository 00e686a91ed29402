/*
 * Drives the tile editor with taps, keys, wheel and drags, and compares its row, panels and marks
 * with the player record behind them. Designs and items are given before OpenEditor, and design
 * index i has the tile id 10000 + i. The index just past the last design is the add-slot button,
 * where no design is selected. Moves of the row take several frames, so the tests step or wait for
 * RowRestsAt before they read a position.
 */
#include <gtest/gtest.h>

#include "customize/AddCustomizeTileSlotButton.h"
#include "customize/CustomizePreviewTile.h"
#include "data/CustomizedTileData.h"
#include "engine/input/InputEvents.h"
#include "customize/BodyColorButton.h"
#include "customize/ColorSlider.h"
#include "customize/CustomizeItemScrollItem.h"
#include "engine/core/Time.h"
#include "frame/ApplicationManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/CustomizeTileUI.h"
#include "tests/customize/EditorFixture.h"

namespace emberglen {
namespace {

using testing::EditorFixture;

class TileEditor : public EditorFixture {};

TEST_F(TileEditor, OpeningFromTheChoosersDesignButtonMovesThereWithoutCountingOrReporting) {
  GiveDesigns(3);
  // Read after the setup, so the checks below compare with this count and not with a fixed number.
  const int openings = player().GetOpenCustomizeCount();
  UIManager::Instance()->OpenCustomizePopupAtDesign(2);
  Step(20);
  ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCustomizeTile);
  EXPECT_EQ(Row().GetSelectedIndex(), 2);
  EXPECT_EQ(Editor().GetSelectedCustomTileIndex(), 2);
  EXPECT_EQ(Editor().textPosition->text, "3 / 3");
  EXPECT_EQ(player().GetOpenCustomizeCount(), openings);
  EXPECT_TRUE(Events("TILE_CUSTOM_OPEN").empty());

  // An ordinary opening follows as a control: it does raise the count and report the event, so the
  // unchanged values above mean something.
  TapCloseButton();
  OpenEditor();
  EXPECT_EQ(player().GetOpenCustomizeCount(), openings + 1);
  EXPECT_EQ(Events("TILE_CUSTOM_OPEN").size(), 1u);
}

TEST_F(TileEditor, EditingAnotherDesignThanTheBoardsAsksOnCloseAndConfirmingSelectsIt) {
  GiveDesigns(3);
  // The board holds design 0 while design 2 is edited. That difference is what raises the question
  // on closing, and confirming moves the selection from 10000 to 10002.
  player().SelectTile(10000);
  OpenEditor();
  Editor().SelectTileByIndex(2, false);
  Step();
  Editor().SetBodyColor(0.2f, 0.4f, 0.6f, 1.f);
  TapCloseButton();

  PopupCommon* question = Question();
  ASSERT_NE(question, nullptr);
  // The close is reported at the tap, before the question is answered.
  EXPECT_EQ(Events("TILE_CUSTOM_CLOSE").size(), 1u);
  // Stands in for the confirm button by running the question's callback directly.
  question->UseCallback();
  Step(20);
  EXPECT_EQ(player().GetSelectedTileID(), 10002);
  EXPECT_EQ(player().GetCustomizedTileData(2)->bodyColor, (engine::Color{0.2f, 0.4f, 0.6f, 1.f}));
}

// Nothing edited, or only the design already on the board: the editor closes without a question.
class EditorClosesQuietly : public EditorFixture, public ::testing::WithParamInterface<bool> {};

// Runs once with no edit and once with an edit to design 1, which is the board's own because 10001
// is selected. Neither may change the selection.
TEST_P(EditorClosesQuietly, WhenNoOtherDesignWasEdited) {
  const bool editBoardsDesign = GetParam();
  GiveDesigns(2);
  player().SelectTile(10001);
  OpenEditor();
  ASSERT_EQ(Editor().GetSelectedCustomTileIndex(), 1) << "the editor opens on the design on the board";
  if (editBoardsDesign) Editor().SetBodyColor(0.1f, 0.1f, 0.1f, 1.f);
  // The back key's reader.
  ApplicationManager::Instance();
  // A step lies between press and release so that a frame sees the key down.
  PressKey(engine::KeyCode::Escape);
  Step();
  ReleaseKey(engine::KeyCode::Escape);
  Step(20);
  EXPECT_TRUE(PopupManager::Instance()->openedPopupList.empty());
  EXPECT_EQ(player().GetSelectedTileID(), 10001);
}

INSTANTIATE_TEST_SUITE_P(EditedOrNot, EditorClosesQuietly, ::testing::Bool());

// The full-screen advert on closing is asked for only after showInterstitialSecond seconds.
class EditorAdvert : public EditorFixture, public ::testing::WithParamInterface<int> {};

// The wait is measured from the editor's own openTime. At 0.1 s a step, 39 s takes about 390 steps
// and 40 s about 400, well inside the limit of 1000.
TEST_P(EditorAdvert, IsRequestedOnlyAfterFortySeconds) {
  const int seconds = GetParam();
  OpenEditor();
  const int asksBefore = ads_->interstitialAsks;
  const double opened = Editor().openTime;
  // The engine takes at most a tenth of a second a frame.
  backend().SetFrameStep(0.1);
  ASSERT_TRUE(StepUntil([&] { return engine::Time::time() - opened >= seconds; }, 1000));
  backend().SetFrameStep(0.02);
  // One step may carry the clock up to 0.1 s past the target. The 39 s case must therefore stay
  // below 39.11 s, clear of the 40 s limit.
  ASSERT_LT(engine::Time::time() - opened, seconds + 0.11) << "the clock overshot the case";
  // Called directly, so that no further frames add to the measured time.
  Editor().OnPopupClose();
  EXPECT_EQ(ads_->interstitialAsks - asksBefore, seconds >= 40 ? 1 : 0) << seconds << " s";
}

// One value on each side of the limit; 40 itself already counts as long enough.
INSTANTIATE_TEST_SUITE_P(Seconds, EditorAdvert, ::testing::Values(39, 40));

TEST_F(TileEditor, AddSlotButtonScrollsOnTheFirstTapAndBuysOnTheSecondOnlyOnce) {
  player().GainJewel(1000);
  const int jewels = player().GetOwnJewel();
  OpenEditor();
  ASSERT_EQ(player().GetCustomizedTileDatas().size(), 1u);
  ASSERT_EQ(Row().GetSelectedIndex(), 0);

  // With one design in the row, the add-slot button sits at index 1, and that is where the first
  // tap scrolls.
  engine::GameObject* addSlot = Row().lastItemRT.get();
  ASSERT_NE(addSlot, nullptr);
  TapObject(*addSlot);
  ASSERT_TRUE(RowRestsAt(1));
  EXPECT_EQ(player().GetCustomizedTileDatas().size(), 1u) << "the first tap only scrolls";
  EXPECT_EQ(Editor().GetSelectedCustomTile(), nullptr);
  EXPECT_FALSE(Editor().inputFieldName->interactable());
  EXPECT_EQ(Editor().textPosition->text, "");

  TapObject(*addSlot);
  auto* button = addSlot->GetComponent<AddCustomizeTileSlotButton>();
  // The purchase is under way here but the design is not on record yet. This is the gap in which
  // the extra taps must not buy again.
  ASSERT_TRUE(button->isBuying());
  // More taps while the bought tile drops in.
  TapObject(*addSlot);
  TapObject(*addSlot);
  ASSERT_TRUE(StepUntil([&] { return player().GetCustomizedTileDatas().size() > 1; }, 100));
  // Waiting on past the first purchase gives a second one time to show up; it would make three
  // designs and cost 400 jewels instead of 200.
  Step(40);
  EXPECT_EQ(player().GetCustomizedTileDatas().size(), 2u);
  EXPECT_EQ(player().GetOwnJewel(), jewels - 200);
  EXPECT_EQ(Row().GetSelectedIndex(), 1) << "the new design takes the add-slot button's place";
  EXPECT_EQ(Editor().textPosition->text, "2 / 2");
  EXPECT_EQ(Editor().inputFieldName->text(), testing::kDesignName);
  EXPECT_TRUE(PopupTileSelect::showCustomTileSelectNotice);
  EXPECT_TRUE(lobby().tileSelectNotice.on);
}

TEST_F(TileEditor, AddSlotWithoutTheJewelsBuysNothing) {
  // One jewel short of the price of 200.
  player().userData.jewel = 199;
  OpenEditor();
  // Selecting the add-slot button first means the single tap below is already the buying one, not
  // the one that scrolls.
  Editor().SelectTileByIndex(1, false);
  Step();
  TapObject(*Row().lastItemRT.get());
  // Long enough for a purchase that lands some frames after the tap to be noticed.
  Step(60);
  EXPECT_EQ(player().GetCustomizedTileDatas().size(), 1u);
  EXPECT_EQ(player().GetOwnJewel(), 199);
}

TEST_F(TileEditor, EditsAreIgnoredWhileTheAddSlotButtonIsSelected) {
  OpenEditor();
  // A copy and not a reference, since a reference would follow the edits and the comparison below
  // could never fail.
  const CustomizedTileData before = player().GetCustomizedTileDatas()[0];
  Editor().SelectTileByIndex(1, false);
  Step();
  ASSERT_EQ(Editor().GetSelectedCustomTile(), nullptr);
  Editor().SetCustomizeItem(PartItems(CustomizePart::Hair).at(0));
  Editor().SetBodyColor(0.f, 0.f, 1.f, 1.f);
  Editor().EditSelectedTileName("Nobody");
  Editor().ChangeColorPanel(true);
  const CustomizedTileData& after = player().GetCustomizedTileDatas()[0];
  EXPECT_EQ(after.tileName, before.tileName);
  EXPECT_EQ(after.bodyColor, before.bodyColor);
  // The design may already wear hair 0, so comparing its hair could miss an accepted edit; an
  // index still at -1 shows that the item was refused.
  EXPECT_EQ(Editor().lastEditItemIndex, -1);
  EXPECT_FALSE(Editor().detailPanel->activeInHierarchy());
}

TEST_F(TileEditor, TheNameFieldEditsTheSelectedDesignWithinItsLimit) {
  GiveDesigns(2);
  OpenEditor();
  engine::InputField& field = *Editor().inputFieldName;
  EXPECT_EQ(field.characterLimit, PopupCustomizeTile::kNameCharacterLimit);
  field.ActivateInputField();
  field.SetText("Ember Knight");
  field.DeactivateInputField();
  EXPECT_EQ(player().GetCustomizedTileData(0)->tileName, "Ember Knight");
  // The second design keeps its default name, so the edit reached the selected design alone.
  EXPECT_EQ(player().GetCustomizedTileData(1)->tileName, testing::kDesignName);
}

TEST_F(TileEditor, ArrowKeysMoveTheDesignRow) {
  GiveDesigns(3);
  OpenEditor();
  ASSERT_EQ(Row().GetSelectedIndex(), 0);
  // Each press is released again so that the next counts as new. The second comes without waiting
  // for the row to rest, and the two must still add up to index 2.
  for (const engine::KeyCode key : {engine::KeyCode::Right, engine::KeyCode::Right}) {
    PressKey(key);
    Step();
    ReleaseKey(key);
    Step();
  }
  ASSERT_TRUE(RowRestsAt(2));
  EXPECT_EQ(Editor().textPosition->text, "3 / 3");
  PressKey(engine::KeyCode::Left);
  Step();
  ReleaseKey(engine::KeyCode::Left);
  EXPECT_TRUE(RowRestsAt(1));
}

// A negative notch moves to the next design and a positive one back. The row comes to rest between
// notches, so each is measured from a settled place: 0, 1, 2, then 1.
TEST_F(TileEditor, TheMouseWheelMovesTheRowOnePlaceANotch) {
  GiveDesigns(3);
  OpenEditor();
  const engine::Vector2 centre = Row().transform().worldRect().center();
  Scroll(centre, {0.f, -1.f});
  ASSERT_TRUE(RowRestsAt(1));
  Scroll(centre, {0.f, -1.f});
  ASSERT_TRUE(RowRestsAt(2));
  Scroll(centre, {0.f, 1.f});
  EXPECT_TRUE(RowRestsAt(1));
  EXPECT_EQ(Editor().textPosition->text, "2 / 3");
}

TEST_F(TileEditor, DraggingTheRowSnapsToADesign) {
  GiveDesigns(3);
  OpenEditor();
  // The drag is relative, so a row still moving from the opening would make its end point
  // unpredictable.
  ASSERT_NEAR(Row().ContentPosition().x, 0.f, 1.f) << "the row rests on the first design after the opening";
  const engine::Vector2 centre = Row().transform().worldRect().center();
  // Pulling 300 units to the left brings in the next design. The row must then settle on index 1
  // and select it, not stay where the pointer let go.
  Drag(centre, centre - engine::Vector2{300.f, 0.f}, 60);
  EXPECT_TRUE(RowRestsAt(1));
  EXPECT_EQ(Editor().GetSelectedCustomTileIndex(), 1);
}

TEST_F(TileEditor, ClothBottomListStartsWithNothingWornWhichHidesTheLayer) {
  auto& bottoms = PartItems(CustomizePart::ClothBottom);
  // The sort order of -1 puts item 0, which stands for nothing worn, at the head of the list. Item
  // 1 gets a picture and is collected and worn, so there is a layer to hide.
  bottoms.at(0).sortOrder = -1;
  bottoms.at(1).itemSprite = engine::GeneratedSprites::Get().WhiteSquare();
  player().GainCustomItemCollect(1, CustomizePart::ClothBottom, 1, EarnedBy::GiftBox, false);
  player().GetCustomizedTileDatas()[0].clothBottom = 1;
  OpenEditor();
  TapTab(customizeItemTapType::ClothBottom);
  ASSERT_EQ(List().currentTapType, customizeItemTapType::ClothBottom);
  ASSERT_FALSE(List().listData.empty());
  EXPECT_EQ(List().listData.front().id, 0);
  EXPECT_EQ(List().listData.front().unlock, UnlockType::Free);

  auto* tile = dynamic_cast<CustomizePreviewTile*>(Row().GetScrollItemByIndex(0));
  ASSERT_NE(tile, nullptr);
  engine::Image* bottomLayer = tile->customizeTile->items[static_cast<size_t>(CustomizePart::ClothBottom)];
  // The layer must be visible first, or finding it hidden after the tap would prove nothing.
  ASSERT_TRUE(bottomLayer->gameObject().activeSelf());

  TapObject(List().GetScrollItemByIndex(0)->gameObject());
  Step();
  EXPECT_EQ(player().GetCustomizedTileDatas()[0].clothBottom, 0);
  EXPECT_FALSE(bottomLayer->gameObject().activeSelf());
  EXPECT_EQ(Editor().lastEditItemIndex, 0);
}

TEST_F(TileEditor, TheListStartsOnLipsAndTheBodyTabShowsTheColours) {
  OpenEditor();
  EXPECT_EQ(List().currentTapType, customizeItemTapType::Lip);
  EXPECT_FALSE(Editor().colorPanel->activeInHierarchy());
  TapTab(customizeItemTapType::Body);
  EXPECT_TRUE(Editor().colorPanel->activeInHierarchy());
  EXPECT_TRUE(Editor().simplePanel->activeInHierarchy());
  EXPECT_TRUE(List().listData.empty());

  // The first swatch is a new design's own colour.
  BodyColorButton* swatch = Editor().bodyColorButtons.front();
  EXPECT_TRUE(swatch->selectImage->activeSelf());
  // The last swatch is picked so that it differs from the first one, which is selected at the
  // start; the mark has to move from one to the other.
  BodyColorButton* other = Editor().bodyColorButtons.back();
  TapObject(other->gameObject());
  Step();
  EXPECT_EQ(player().GetCustomizedTileDatas()[0].bodyColor, other->color);
  EXPECT_TRUE(other->selectImage->activeSelf());
  EXPECT_FALSE(swatch->selectImage->activeSelf());

  Editor().ChangeColorPanel(true);
  ASSERT_TRUE(Editor().detailPanel->activeInHierarchy());
  // The sliders must start from the colour just picked, or opening the detail panel would offer a
  // different one from the design's.
  const engine::Color shown = Editor().colorSlider->GetColor();
  EXPECT_NEAR(shown.r, other->color.r, 1e-5f);
  EXPECT_NEAR(shown.b, other->color.b, 1e-5f);
  // Slider 0 drives red, and its change reaches the record at once, without a confirming step.
  Editor().colorSlider->sliders[0]->SetValue(0.25f);
  EXPECT_NEAR(player().GetCustomizedTileDatas()[0].bodyColor.r, 0.25f, 1e-5f);

  TapTab(customizeItemTapType::Hair);
  EXPECT_FALSE(Editor().colorPanel->activeInHierarchy());
  // The tab was left with the sliders open, so this would bring them back if hiding had not reset
  // the panel.
  Editor().ShowColorPanel(true);
  EXPECT_TRUE(Editor().simplePanel->activeInHierarchy()) << "hiding the panel returned it to the swatches";
}

TEST_F(TileEditor, TabMarksFollowTheNewItems) {
  // Hair 1 is the one new item here, so the hair tab must be marked and the eye tab not.
  player().GainCustomItemCollect(1, CustomizePart::Hair, 1, EarnedBy::GiftBox, false);
  OpenEditor();
  const auto hairMark = Editor().newTagList[static_cast<size_t>(CustomizePart::Hair)];
  EXPECT_TRUE(hairMark->activeSelf());
  EXPECT_FALSE(Editor().newTagList[static_cast<size_t>(CustomizePart::Eye)]->activeSelf());
  TapTab(customizeItemTapType::Hair);
  CustomizeItemScrollItem* fresh = nullptr;
  // The view is searched for by item id, so the test does not depend on where the list sorts the
  // item.
  for (const auto& view : List().items) {
    auto* item = dynamic_cast<CustomizeItemScrollItem*>(view.get());
    if (item && item->itemData.id == 1) fresh = item;
  }
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->newMark->activeSelf());
  // One tap does three things: it puts the hair on the design, clears the item's mark, and clears
  // the tab's mark because no other new hair is left.
  TapObject(fresh->gameObject());
  Step();
  EXPECT_FALSE(hairMark->activeSelf());
  EXPECT_FALSE(fresh->newMark->activeSelf());
  EXPECT_EQ(player().GetCustomizedTileDatas()[0].hair, 1);
}

TEST_F(TileEditor, TheLobbyLayerIsOffWhileTheEditorCoversIt) {
  OpenEditor();
  ASSERT_NE(lobby().lobbyCamera, nullptr);
  EXPECT_FALSE(lobby().lobbyCamera->enabled());
  // The camera is checked straight after this tap, with no step between, so the lobby must be
  // drawn again as soon as the editor is closed.
  TapCloseButton();
  EXPECT_TRUE(lobby().lobbyCamera->enabled());
}

}  // namespace
}  // namespace emberglen
