/*
 * Checks that the art mapping binds pictures to tiles and customize items. One test loads the
 * shipped mapping, one builds game data from small tables on top of the shipped art, and one feeds
 * in faulty mappings, which must load nothing and log the place of the fault.
 */
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "data/TileArt.h"
#include "engine/resources/Resources.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

class TileArtTest : public testing::TableFixture {};

TEST_F(TileArtTest, ShippedMappingBindsEveryPicture) {
  // The fixture has just pointed the root at its own folder, which holds no mapping; the empty
  // path undoes that so the shipped one is found.
  engine::Resources::SetRoot({});
  const TileDataLink link = TileArt::Load();

  ASSERT_GE(link.tileImageData.size(), 12u);
  for (const TileImageData& tile : link.tileImageData) {
    ASSERT_NE(tile.spriteTileNormal, nullptr);
    ASSERT_NE(tile.spriteTileLong, nullptr);
    EXPECT_EQ(tile.spriteTileNormal->width(), TileArt::kTileWidth);
    EXPECT_EQ(tile.spriteTileNormal->height(), TileArt::kTileHeight);
    EXPECT_EQ(tile.spriteTileLong->height(), TileArt::kLongHeight);
    // The rims and corners of a hold tile stay whole however long it is stretched.
    EXPECT_TRUE(tile.spriteTileLong->border().any());
    // A fully transparent shadow would pass the palette check below, so the alpha is tested on its
    // own.
    EXPECT_GT(tile.colorShadow.a, 0.f);
    EXPECT_NE(tile.colorShadow, Palette::kMissing) << "the shadow is named in the palette";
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
  // There is one shadow color for each top picture, so adding a top without its color fails here.
  EXPECT_EQ(link.cutomizeShadowColor.size(), link.customizeItemTop.size());
  EXPECT_FALSE(link.cutomizeLongTileSprite.empty());
  EXPECT_NE(link.customizeBody, nullptr);
  EXPECT_FALSE(LogContains("warning:"));
}

TEST_F(TileArtTest, GameDataBindsThePicturesToTheRows) {
  // Makes the shipped pictures reachable from the private folder, while the tables stay the test's
  // own.
  engine::testing::LinkShippedArt(assets_);
  WriteRequiredTables();
  // Id 0 has a picture and id 99 does not. Both rows must load, the second with a null sprite.
  WriteSheet("TileSheet", {{{"id", 0}, {"tagtype", -1}, {"unlocktype", -1}, {"price", 0}},
                           {{"id", 99}, {"tagtype", -1}, {"unlocktype", 0}, {"price", 10}}});
  WriteSheet("CustomizeItemSheet",
             {{{"id", 2}, {"customizepart", 3}, {"unlocktype", -1}, {"price", 0}, {"longtile", 0}, {"sort", 1}},
              {{"id", 40}, {"customizepart", 3}, {"unlocktype", -1}, {"price", 0}, {"longtile", 0}, {"sort", 2}}});
  // Tables and art are on disk before this call, since the checks below expect the instance to
  // hold both.
  const GameDataManager& data = *GameDataManager::Instance();
  ASSERT_FALSE(data.tileDataLink.tileImageData.empty());
  EXPECT_EQ(data.tiles.at(0).spriteNormal, data.tileDataLink.tileImageData[0].spriteTileNormal);
  EXPECT_EQ(data.tiles.at(0).spriteLong, data.tileDataLink.tileImageData[0].spriteTileLong);
  EXPECT_EQ(data.tiles.at(0).colorShadow, data.tileDataLink.tileImageData[0].colorShadow);
  EXPECT_EQ(data.tiles.at(99).spriteNormal, nullptr);
  // Part 3 in the sheet ends up in the eye list, and the item id picks the picture: id 2 takes
  // customizeItemEye[2].
  EXPECT_EQ(data.customizeItemEye.at(2).itemSprite, data.tileDataLink.customizeItemEye[2]);
  // The sheet above has no row with id 0, yet the eye list must hold that item with the first
  // picture.
  EXPECT_EQ(data.customizeItemEye.at(0).itemSprite, data.tileDataLink.customizeItemEye[0]);
  // An id beyond the part's pictures gives an item without one.
  EXPECT_EQ(data.customizeItemEye.at(40).itemSprite, nullptr);
}

TEST_F(TileArtTest, FaultyMappingLoadsNothingAndSaysWhere) {
  // The entry has a normal picture and a shadow but no "long", and this one gap must reject the
  // whole mapping.
  WriteFile("Art/TileDataLink.json", R"({"tiles": [{"normal": "Art/Tiles/tile-0", "shadow": "Shadow"}]})");
  EXPECT_TRUE(TileArt::Load().tileImageData.empty());
  EXPECT_EQ(LogLinesWith("Art/TileDataLink: not loaded: tiles[0]: no \"long\""), 1u);

  // Replaces the file at the same path without clearing the cache, so Load has to see the new
  // text. The fault is now the number 7 where a picture path belongs, and the message must give
  // both list and index.
  WriteFile("Art/TileDataLink.json", R"({"tiles": [], "topShadows": [], "playerLongTiles": [],
    "items": {"ClothBottom": [], "ClothTop": [7], "Hair": [], "Eye": [], "Lip": []}, "body": "Art/Customize/body"})");
  EXPECT_TRUE(TileArt::Load().customizeItemTop.empty());
  EXPECT_EQ(LogLinesWith("items.ClothTop[0]: not a text"), 1u);
}

}  // namespace
}  // namespace emberglen
