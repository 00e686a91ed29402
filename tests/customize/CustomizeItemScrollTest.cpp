/*
 * Checks the editor's item list: its order, its closing placeholder card, and what a locked item
 * does when tapped or bought. The order is tested on the sorting function alone, without opening
 * the editor. The other tests open the editor, switch to a tab and then look at the views the list
 * holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizeItemScrollItem.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "tests/customize/EditorFixture.h"

namespace emberglen {
namespace {

using testing::EditorFixture;

class ItemList : public EditorFixture {
 protected:
  // Finds the view by its item's id on the tab now shown, skipping views of other types; null when
  // the item is not listed.
  CustomizeItemScrollItem* ViewOf(int id) {
    for (const auto& view : List().items) {
      auto* item = dynamic_cast<CustomizeItemScrollItem*>(view.get());
      if (item && item->itemData.id == id) return item;
    }
    return nullptr;
  }
};

TEST_F(ItemList, UnlockedItemsComeFirstThenSortOrderThenTableOrder) {
  // Items 0 Free, 1 AD 1, 2 AD 2, 3 Jewel 1, 4 AD 1, 5 AD 3; 2 and 4 collected to their price.
  auto& eyes = PartItems(CustomizePart::Eye);
  // Items 0, 4 and 2 are unlocked and sort as -1, 2, 5. Locked 3, 1 and 5 follow as -3, 0, 0,
  // where the tie between 1 and 5 falls back to table order.
  const int sortOrders[] = {-1, 0, 5, -3, 2, 0};
  for (int id = 0; id < 6; ++id) eyes.at(id).sortOrder = sortOrders[id];
  player().GainCustomItemCollect(2, CustomizePart::Eye, 2, EarnedBy::GiftBox, false);
  player().GainCustomItemCollect(4, CustomizePart::Eye, 1, EarnedBy::GiftBox, false);

  std::vector<int> ids;
  for (const CustomizeItemData& item : CustomizeItemScroll::SortedItems(CustomizePart::Eye)) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{0, 4, 2, 3, 1, 5})) << "locked item 1 of sort order 0 comes after every unlocked one";
}

TEST_F(ItemList, ClosesWithThePlaceholderCard) {
  OpenEditor();
  TapTab(customizeItemTapType::Hair);
  ASSERT_NE(List().lastItemRT.get(), nullptr);
  EXPECT_EQ(List().lastItemRT->name(), CustomizeItemScroll::kPlaceholderTemplate);
  TapTab(customizeItemTapType::Body);
  // The card belongs to the Hair tab and not to Body, so switching must also clear the reference.
  EXPECT_EQ(List().lastItemRT.get(), nullptr);
}

TEST_F(ItemList, ALockedItemOpensItsUnlockPopupAndIsNotWorn) {
  PopupCustomizeItemUnlock::RegisterTemplate();
  OpenEditor();
  TapTab(customizeItemTapType::Hair);
  CustomizeItemScrollItem* locked = ViewOf(5);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->lockPanel->activeSelf());
  TapObject(locked->gameObject());
  Step(5);
  const auto* unlock = dynamic_cast<const PopupCustomizeItemUnlock*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->data.id, 5);
  EXPECT_EQ(unlock->data.part, CustomizePart::Hair);
  // The first design still wears hair 0, so the tap did not put the locked item on.
  EXPECT_EQ(player().GetCustomizedTileDatas()[0].hair, 0);
}

TEST_F(ItemList, TheLockBoxBuysAJewelItemWhenTheBalanceAllows) {
  player().userData.jewel = 0;
  OpenEditor();
  TapTab(customizeItemTapType::Hair);
  CustomizeItemScrollItem* jewelItem = ViewOf(3);
  ASSERT_NE(jewelItem, nullptr);
  // Called directly, without a tap. With 0 jewels against a price of 1 nothing may change; with 5
  // the purchase leaves 4.
  jewelItem->UnlockItem();
  EXPECT_FALSE(player().IsUnlockCustomizeItem(3, CustomizePart::Hair));

  player().userData.jewel = 5;
  jewelItem->UnlockItem();
  EXPECT_TRUE(player().IsUnlockCustomizeItem(3, CustomizePart::Hair));
  EXPECT_EQ(player().GetOwnJewel(), 4);
  EXPECT_FALSE(jewelItem->lockPanel->activeSelf());
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCustomizeItemGet);
}

}  // namespace
}  // namespace emberglen
