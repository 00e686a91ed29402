#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/TileArt.h"
#include "engine/resources/Resources.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

using nlohmann::json;

class TileArtTest : public testing::TableFixture {};

// The shipped description, read from the source tree whatever the test's own assets are.
json ShippedDescription() {
  engine::Resources::SetRoot({});
  auto description = engine::Resources::LoadJson(TileArt::kResource);
  return description ? *description : json();
}

TEST_F(TileArtTest, ShippedDescriptionDrawsEveryPicture) {
  const json description = ShippedDescription();
  ASSERT_TRUE(description.is_object());
  const TileDataLink link = TileArt::Paint(description);

  ASSERT_GE(link.tileImageData.size(), 12u);
  for (const TileImageData& tile : link.tileImageData) {
    ASSERT_NE(tile.spriteTileNormal, nullptr);
    ASSERT_NE(tile.spriteTileLong, nullptr);
    EXPECT_EQ(tile.spriteTileNormal->width(), TileArt::kTileWidth);
    EXPECT_EQ(tile.spriteTileNormal->height(), TileArt::kTileHeight);
    EXPECT_EQ(tile.spriteTileLong->height(), TileArt::kLongHeight);
    // The rims and corners of a hold tile stay whole however long it is stretched.
    EXPECT_TRUE(tile.spriteTileLong->border().any());
    EXPECT_GT(tile.colorShadow.a, 0.f);
  }
  const auto parts = {&link.customizeItemBottom, &link.customizeItemTop, &link.customizeItemHair,
                      &link.customizeItemEye, &link.customizeItemLip};
  for (const auto* pictures : parts) {
    EXPECT_GE(pictures->size(), 7u);
    for (const auto& picture : *pictures) {
      ASSERT_NE(picture, nullptr);
      // Layers share the tile's canvas so that they stack in place.
      EXPECT_EQ(picture->width(), TileArt::kTileWidth);
      EXPECT_EQ(picture->height(), TileArt::kTileHeight);
    }
  }
  EXPECT_EQ(link.cutomizeShadowColor.size(), link.customizeItemTop.size());
  EXPECT_FALSE(link.cutomizeLongTileSprite.empty());
  EXPECT_NE(link.customizeBody, nullptr);
}

TEST_F(TileArtTest, GameDataBindsThePicturesToTheRows) {
  json description = ShippedDescription();
  engine::Resources::SetRoot(assets_);
  WriteFile("Art/TileDataLink.json", description.dump());
  WriteRequiredTables();
  WriteSheet("TileSheet", {{{"id", 0}, {"tagtype", -1}, {"unlocktype", -1}, {"price", 0}},
                           {{"id", 99}, {"tagtype", -1}, {"unlocktype", 0}, {"price", 10}}});
  WriteSheet("CustomizeItemSheet",
             {{{"id", 2}, {"customizepart", 3}, {"unlocktype", -1}, {"price", 0}, {"longtile", 0}, {"sort", 1}},
              {{"id", 40}, {"customizepart", 3}, {"unlocktype", -1}, {"price", 0}, {"longtile", 0}, {"sort", 2}}});
  const GameDataManager& data = *GameDataManager::Instance();
  EXPECT_EQ(data.tiles.at(0).spriteNormal, data.tileDataLink.tileImageData[0].spriteTileNormal);
  EXPECT_EQ(data.tiles.at(0).spriteLong, data.tileDataLink.tileImageData[0].spriteTileLong);
  EXPECT_EQ(data.tiles.at(0).colorShadow, data.tileDataLink.tileImageData[0].colorShadow);
  EXPECT_EQ(data.tiles.at(99).spriteNormal, nullptr);
  EXPECT_EQ(data.customizeItemEye.at(2).itemSprite, data.tileDataLink.customizeItemEye[2]);
  EXPECT_EQ(data.customizeItemEye.at(0).itemSprite, data.tileDataLink.customizeItemEye[0]);
  // An id beyond the part's pictures gives an item without one.
  EXPECT_EQ(data.customizeItemEye.at(40).itemSprite, nullptr);
}

TEST_F(TileArtTest, FaultyDescriptionDrawsNothingAndSaysWhere) {
  json description = ShippedDescription();
  engine::Resources::SetRoot(assets_);
  description["tiles"][1]["pattern"] = "plaid";
  WriteFile("Art/TileDataLink.json", description.dump());
  const TileDataLink link = TileArt::Load();
  EXPECT_TRUE(link.tileImageData.empty());
  EXPECT_EQ(LogLinesWith("Art/TileDataLink: not drawn: tiles[1]: unknown pattern \"plaid\""), 1u);

  description = ShippedDescription();
  engine::Resources::SetRoot(assets_);
  description["items"]["ClothTop"][2]["color"] = "orange";
  WriteFile("Art/TileDataLink.json", description.dump());
  EXPECT_TRUE(TileArt::Load().customizeItemTop.empty());
  EXPECT_EQ(LogLinesWith("items.ClothTop[2].color: a colour must be"), 1u);
}

}  // namespace
}  // namespace emberglen
