#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/customize/EditorFixture.h"

namespace emberglen {
namespace {

class EditorScenario : public testing::EditorFixture {};

// Through the real buttons: a second design is bought, dressed, named and put on the board.
TEST_F(EditorScenario, MakesDressesNamesAndAppliesASecondDesign) {
  player().GainJewel(1000);
  player().GainCustomItemCollect(1, CustomizePart::Hair, 1, EarnedBy::GiftBox, false);
  ASSERT_NO_FATAL_FAILURE(MakeSecondDesign(1, "Ash Rider"));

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
