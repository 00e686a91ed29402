#include <gtest/gtest.h>

#include "customize/CustomizeItemScrollItem.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/customize/EditorFixture.h"

namespace emberglen {
namespace {

class EditorScenario : public testing::EditorFixture {
 protected:
  void TapNamed(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapObject(*object);
  }
};

// Through the real buttons: a second design is bought, dressed, named and put on the board.
TEST_F(EditorScenario, MakesDressesNamesAndAppliesASecondDesign) {
  player().GainJewel(1000);
  player().GainCustomItemCollect(1, CustomizePart::Hair, 1, EarnedBy::GiftBox, false);
  TapNamed("Lobby/SafeArea/Body/CustomizeButton");
  ASSERT_TRUE(StepUntil([] { return PopupCustomizeTile::OnTop() != nullptr; }, 50));
  Step(20);

  engine::GameObject* addSlot = Row().lastItemRT.get();
  ASSERT_NE(addSlot, nullptr);
  TapObject(*addSlot);
  ASSERT_TRUE(RowRestsAt(1));
  TapObject(*addSlot);
  ASSERT_TRUE(StepUntil([&] { return player().GetCustomizedTileDatas().size() == 2; }, 100));
  Step(10);
  ASSERT_EQ(Editor().GetSelectedCustomTileIndex(), 1);

  TapTab(customizeItemTapType::Hair);
  CustomizeItemScrollItem* hair = nullptr;
  for (const auto& view : List().items) {
    auto* item = dynamic_cast<CustomizeItemScrollItem*>(view.get());
    if (item && item->itemData.id == 1) hair = item;
  }
  ASSERT_NE(hair, nullptr);
  TapObject(hair->gameObject());
  Step();

  engine::InputField& name = *Editor().inputFieldName;
  TapObject(name.gameObject());
  Step();
  ASSERT_TRUE(name.isFocused());
  name.SetText("Ash Rider");
  PressKey(engine::KeyCode::Return);
  Step();
  ReleaseKey(engine::KeyCode::Return);
  Step();

  TapCloseButton();
  ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCommon);
  TapNamed("PopupCanvas/PopupParent/PopupCommon/Card/YesButton");
  Step(20);

  EXPECT_EQ(player().GetSelectedTileID(), 10001);
  const CustomizedTileData& made = player().GetCustomizedTileDatas()[1];
  EXPECT_EQ(made.tileName, "Ash Rider");
  EXPECT_EQ(made.hair, 1);
  EXPECT_EQ(player().GetCustomizedTileDatas()[0].hair, 0);
  EXPECT_EQ(lobby().selectedTileIcon, 10001);
  EXPECT_EQ(lobby().tileNameText->text, "Ash Rider");
}

}  // namespace
}  // namespace emberglen
