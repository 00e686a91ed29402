/*
 * Feeds rows of the update table to the popup that announces new customize items, and checks the
 * display object, texts and pictures it then shows. SetUp loads the tables and opens one popup,
 * which each test refills through SetData. ActiveContent tells the display in use from those put
 * back in the pool, which is how the tests see that a refill clears the old display or reuses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customize/CustomizeUpdateShowcase.h"
#include "data/CustomizeItemUpdateSheetData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CustomizeTileUI.h"
#include "tests/customize/CustomizeItemPopupFixture.h"

namespace emberglen::testing {
namespace {

// The shipped update table and items, so every row the game can announce is tried.
class PopupCustomizeItemUpdateTest : public CustomizeItemPopupFixture {
 protected:
  // The two getters are called for their loading, and their results are dropped. A failed ASSERT
  // here makes gtest skip the test body, so the tests can use popup without a null check.
  void SetUp() override {
    CustomizeItemPopupFixture::SetUp();
    GameDataManager* tables = GameDataManager::Instance();
    tables->GetCustomizeItemData();
    tables->GetCustomizeItemUpdateSheetData();
    popup = OpenPopup<PopupCustomizeItemUpdate>(PopupType::PopupCustomizeItemUpdate);
    ASSERT_NE(popup, nullptr);
  }

  // Inactive children are left out, since a display returned to the pool may still hang under
  // content.
  std::vector<engine::GameObject*> ActiveContent() const {
    std::vector<engine::GameObject*> shown;
    for (size_t i = 0; i < popup->content->childCount(); ++i) {
      if (popup->content->GetChild(i)->activeSelf()) shown.push_back(popup->content->GetChild(i));
    }
    return shown;
  }

  PopupCustomizeItemUpdate* popup = nullptr;
};

TEST_F(PopupCustomizeItemUpdateTest, EveryRowShowsItsItemsAndTexts) {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const auto& rows = GameDataManager::Instance()->customizeItemUpdateSheetData;
  ASSERT_FALSE(rows.empty());
  for (const CustomizeItemUpdateSheetData& row : rows) {
    SCOPED_TRACE(row.name);
    popup->SetData(row);
    const auto display = CustomizeUpdateShowcase::TemplateFor(row.name);
    ASSERT_TRUE(display.has_value()) << "each update of the table has a display object";
    const auto shown = ActiveContent();
    ASSERT_EQ(shown.size(), 1u) << "the previous display went back to the pool";
    EXPECT_EQ(shown[0]->name(), *display);
    EXPECT_EQ(popup->textTitle->text, texts->GetLangValue(row.keytitle));
    EXPECT_EQ(popup->textDesc->text, texts->GetLangValue(row.keydesc));
    // Both sides of the title check come from the same lookup and would agree on a placeholder
    // too, so this rejects one.
    EXPECT_FALSE(texts->GetLangValue(row.keytitle).starts_with("Key : "));

    std::vector<CustomizeTileUI*> views;
    shown[0]->GetComponentsInChildren(views);
    const auto& update = *std::find_if(CustomizeUpdateShowcase::Updates().begin(), CustomizeUpdateShowcase::Updates().end(),
                                       [&](const auto& u) { return u.name == row.name; });
    ASSERT_EQ(views.size(), update.items.size());
    // Views and items are matched by position, so the tile views in a display must stand in the
    // order of the update's items.
    for (size_t i = 0; i < views.size(); ++i) {
      const CustomizeItemData* item = GameDataManager::Instance()->GetCustomizeItemData(update.items[i].id, update.items[i].part);
      ASSERT_NE(item, nullptr) << "an item the update names is in the item table";
      // Without this, a missing picture would pass below as two equal nulls.
      ASSERT_NE(item->itemSprite, nullptr);
      EXPECT_EQ(views[i]->items[static_cast<size_t>(item->part)]->sprite, item->itemSprite);
    }
  }
}

// Shows row 0, row 1 and row 0 again. The same pointer must come back, so a fresh copy that merely
// looks alike fails.
TEST_F(PopupCustomizeItemUpdateTest, AShownDisplayIsReusedFromThePool) {
  const auto& rows = GameDataManager::Instance()->customizeItemUpdateSheetData;
  ASSERT_GE(rows.size(), 2u);
  popup->SetData(rows[0]);
  engine::GameObject* first = ActiveContent().at(0);
  popup->SetData(rows[1]);
  popup->SetData(rows[0]);
  EXPECT_EQ(ActiveContent().at(0), first);
}

TEST_F(PopupCustomizeItemUpdateTest, AnUnknownNameKeepsTheTextsAndSaysSo) {
  const auto& rows = GameDataManager::Instance()->customizeItemUpdateSheetData;
  ASSERT_FALSE(rows.empty());
  // A known row goes first, so that empty content afterwards proves the old display was taken
  // away.
  popup->SetData(rows[0]);
  CustomizeItemUpdateSheetData unknown = rows[0];
  unknown.name = "../Prefabs/Elsewhere";
  // With its own title key, the unknown row's title is not expected to be the one left by row 0.
  unknown.keytitle = "Customize_Update_Title_2";
  popup->SetData(unknown);
  EXPECT_TRUE(ActiveContent().empty());
  EXPECT_EQ(popup->textTitle->text, LocalizingStringManager::Instance()->GetLangValue("Customize_Update_Title_2"));
  EXPECT_TRUE(LogContains("../Prefabs/Elsewhere"));
}

}  // namespace
}  // namespace emberglen::testing
