/*
 * Checks which picture and colours a tile takes from the design the player has selected. A
 * catalogue design brings ready pictures, a player's own design is drawn from parts and finds its
 * hold picture through an item's longTileNum, and an id without a design leaves the built face.
 * The tests select a design through PlayerDataManager, then lay tiles or call SetImage on laid
 * ones, and compare the resulting images. Selection and tables live in shared singletons, so a
 * design must be selected before the tile picks its face.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "game/classic/Tile.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/TileDesign.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen {
namespace {

using testing::Key;

// The id under which SetUp stores the test design; 7, used further down, is an id the table lacks.
constexpr int kDesign = 5;
constexpr int kPlayerDesign = 10000;

// A nine-slice picture the size the tile art paints, so the tests see what the real designs bring.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int height) {
  // Four bytes a pixel, all 255, make an opaque white picture: 96 * 154 * 4 = 59136 bytes for the
  // short one.
  const std::vector<uint8_t> pixels(static_cast<size_t>(96 * height) * 4, 255);
  return engine::Sprite::FromPixels(name, 96, height, pixels.data(), {16.f, 26.f, 16.f, 18.f});
}

// What a tile's face shows, to compare one showing with another.
struct Face {
  std::shared_ptr<engine::Sprite> sprite;
  engine::Color color;
  engine::Image::Type type;
  float multiplier;
  // Sprites compare by pointer, so two pictures with the same pixels still count as different
  // faces.
  bool operator==(const Face&) const = default;
};
Face FaceOf(const Tile& tile) {
  const engine::Image& image = *tile.tileImage;
  return {image.sprite, image.color, image.type, image.pixelsPerUnitMultiplier};
}

class TileDesigns : public testing::ClassicBoardFixture {
 protected:
  void SetUp() override {
    ClassicBoardFixture::SetUp();
    tables = GameDataManager::Instance();
    player = PlayerDataManager::Instance();
    normal = Picture("design-normal", 154);
    longPicture = Picture("design-long", 288);
    TileData design;
    design.id = kDesign;
    design.spriteNormal = normal;
    design.spriteLong = longPicture;
    design.colorShadow = engine::Color::Hex(0x3355AA, 0.6f);
    // Only stored, not selected, so each test decides when the design comes into play.
    tables->tiles[kDesign] = design;
  }

  // Lays the chart and lets the board put a chord a frame until the rows in view are full.
  void LayAll(const std::vector<testing::Entry>& entries) {
    Lay(entries);
    // One frame for each entry is enough even if every entry is a chord of its own.
    Step(static_cast<int>(entries.size()));
  }
  // The tiles of row 3 of that kind, after laying one key there.
  std::vector<Tile*> LayRow3(const char* key, int rows, TileType type) {
    LayAll({Key(key, 3, rows)});
    std::vector<Tile*> found;
    for (Tile* tile : board->createdTile) {
      // Tiles of other rows and kinds are left out; a key that lays a pair gives two results.
      if (tile->row == 3 && tile->type == type) found.push_back(tile);
    }
    return found;
  }

  GameDataManager* tables = nullptr;
  PlayerDataManager* player = nullptr;
  std::shared_ptr<engine::Sprite> normal;
  std::shared_ptr<engine::Sprite> longPicture;
};

// What one key lays in row 3: count is the number of tiles, showsLong tells which of the two
// pictures is expected, and columns is the width of one tile in columns.
struct KindCase {
  const char* name;
  const char* key;
  int rows;
  TileType type;
  size_t count;
  bool showsLong;
  int columns;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class CatalogueDesign : public TileDesigns, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CatalogueDesign, PutsItsPictureOnEveryTileOfTheKind) {
  const KindCase& c = GetParam();
  // Selected before laying, so the tiles are built with the design and SetImage need not be
  // called.
  player->JustChangeSelectedTileID(kDesign);
  const std::vector<Tile*> tiles = LayRow3(c.key, c.rows, c.type);
  ASSERT_EQ(tiles.size(), c.count);
  for (const Tile* tile : tiles) {
    const engine::Image& image = *tile->tileImage;
    EXPECT_EQ(image.sprite, c.showsLong ? longPicture : normal);
    EXPECT_TRUE(image.gameObject().activeInHierarchy());
    EXPECT_EQ(image.color, engine::Color::white()) << "a design's picture is shown untinted";
    EXPECT_EQ(image.type, engine::Image::Type::Sliced);
    // Borders scale as on a one-column tile, so every tile has the same rim and corners.
    const float columnWidth = image.transform().rect().width / static_cast<float>(c.columns);
    // Dividing by the column count gives wide and narrow tiles the same value: a 400-unit face
    // over two columns and a 200-unit face over one would both expect 96 / 200 = 0.48.
    EXPECT_FLOAT_EQ(image.pixelsPerUnitMultiplier, 96.f / columnWidth);
    // The card lies on its own tile, clear of the rows above and below.
    const engine::Rect face = image.transform().worldRect(), own = tile->transform().worldRect();
    EXPECT_GE(face.y, own.y);
    EXPECT_LE(face.yMax(), own.yMax());
    EXPECT_GT(face.width, 0.9f * own.width);
  }
}

// The last argument names each case after its name field, which must therefore be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CatalogueDesign,
                         ::testing::Values(KindCase{"Normal", "E0", 1, TileType::Normal, 1, false, 1},
                                           KindCase{"NormalDouble", "D0", 1, TileType::Normal, 2, false, 1},
                                           KindCase{"NormalBig", "F0", 1, TileType::NormalBig, 1, false, 2},
                                           KindCase{"Long", "E0", 3, TileType::Long, 1, true, 1},
                                           KindCase{"LongDouble", "D0", 3, TileType::Long, 2, true, 1},
                                           KindCase{"LongBig", "F0", 3, TileType::LongBig, 1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileDesigns, TheWideTileTakesTheDesignsShadowAndKeepsItsBuiltFaceTwiceItsHeight) {
  player->JustChangeSelectedTileID(kDesign);
  const std::vector<Tile*> tiles = LayRow3("F0", 1, TileType::NormalBig);
  ASSERT_EQ(tiles.size(), 1u);
  auto* wide = dynamic_cast<TileNormalBig*>(tiles[0]);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->imageShadow->color, engine::Color::Hex(0x3355AA, 0.6f));

  // The built face is drawn for a picture twice the tile's height, its card over the middle half.
  player->JustChangeSelectedTileID(7);
  // The tile is already on the board, so it has to be told to read the selection again.
  wide->SetImage();
  const engine::Rect own = wide->transform().worldRect();
  const engine::Rect picture = wide->tileImage->transform().worldRect();
  EXPECT_FLOAT_EQ(picture.width, own.width);
  EXPECT_FLOAT_EQ(picture.height, 2.f * own.height);
  EXPECT_FLOAT_EQ(picture.center().y, own.center().y);
}

TEST_F(TileDesigns, ADesignWithoutPicturesLeavesTheBuiltFace) {
  // Laid with a design the table lacks, then shown the design, then the missing one again.
  player->JustChangeSelectedTileID(7);
  LayAll({Key("E0", 3), Key("F0", 4), Key("E0", 5, 3)});
  for (TileType type : {TileType::Normal, TileType::NormalBig, TileType::Long}) {
    Tile* tile = nullptr;
    for (Tile* t : board->createdTile) {
      if (t->type == type) tile = t;
    }
    ASSERT_NE(tile, nullptr);
    const Face built = FaceOf(*tile);
    EXPECT_NE(built.sprite, nullptr);
    EXPECT_NE(built.sprite, normal);

    player->JustChangeSelectedTileID(kDesign);
    tile->SetImage();
    // Without this check the last one would also pass if SetImage did nothing.
    EXPECT_NE(FaceOf(*tile), built);
    player->JustChangeSelectedTileID(7);
    tile->SetImage();
    EXPECT_EQ(FaceOf(*tile), built) << tile->gameObject().name();
  }
}

struct PlayerLongCase {
  const char* name;
  int lip;          // the design's lip item id
  int longTileNum;  // that item's entry in the long-tile picture table (of 3)
  int expected;     // the picture shown, -1 for the hold tile's default image
};
void PrintTo(const PlayerLongCase& c, std::ostream* os) { *os << c.name; }

class PlayerDesignLongPicture : public TileDesigns {
 protected:
  void SetUp() override {
    TileDesigns::SetUp();
    for (int i = 0; i < 3; ++i) longPictures.push_back(Picture("player-long-" + std::to_string(i), 288));
    tables->tileDataLink.cutomizeLongTileSprite = longPictures;
    tables->tileDataLink.cutomizeShadowColor = {engine::Color::Hex(0x112233), engine::Color::Hex(0x445566)};
    // Only lip items 0 and 2 exist, so the id 9 in the cases below is unknown.
    for (int id : {0, 2}) {
      CustomizeItemData item;
      item.id = id;
      item.part = CustomizePart::Lip;
      tables->customizeItemLip[id] = item;
    }
    player->JustChangeSelectedTileID(kPlayerDesign);
  }
  CustomizedTileData& design() { return *player->GetCustomizedTileData(kPlayerDesign); }

  std::vector<std::shared_ptr<engine::Sprite>> longPictures;
};

class PlayerDesign : public PlayerDesignLongPicture, public ::testing::WithParamInterface<PlayerLongCase> {};

TEST_P(PlayerDesign, HoldTilesTakeTheLongPictureOfTheLipItem) {
  const PlayerLongCase& c = GetParam();
  // find is used because operator[] would add the missing item 9 and turn the unknown-item case
  // into an ordinary one.
  if (auto lip = tables->customizeItemLip.find(c.lip); lip != tables->customizeItemLip.end()) {
    lip->second.longTileNum = c.longTileNum;
  }
  // Written before the tiles are laid, since they take their picture then.
  design().lip = c.lip;
  LayAll({Key("E0", 3, 3), Key("F0", 4, 3)});
  for (TileType type : {TileType::Long, TileType::LongBig}) {
    // The narrow hold lies in row 3 and the wide one in row 4.
    auto* hold = dynamic_cast<TileLong*>(TileAt(type == TileType::Long ? 3 : 4, type));
    ASSERT_NE(hold, nullptr);
    const auto& expected = c.expected < 0 ? hold->defaultImage : longPictures[static_cast<size_t>(c.expected)];
    EXPECT_EQ(hold->tileImage->sprite, expected) << hold->gameObject().name();
  }
}

// The table holds pictures 0 to 2, so 3 and -1 are the nearest indexes outside it and fall back to
// the default. For lip 9 the entry number is never stored, as there is no item to hold it.
INSTANTIATE_TEST_SUITE_P(Lips, PlayerDesign,
                         ::testing::Values(PlayerLongCase{"FirstEntry", 2, 0, 0}, PlayerLongCase{"LastEntry", 2, 2, 2},
                                           PlayerLongCase{"PastTheTable", 2, 3, -1},
                                           PlayerLongCase{"BelowTheTable", 2, -1, -1},
                                           PlayerLongCase{"LipItemUnknown", 9, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileDesigns, APlayerDesignIsDrawnOnShortAndWideTilesAndShadesTheWideTileByItsTopCloth) {
  player->JustChangeSelectedTileID(7);
  LayAll({Key("E0", 3), Key("F0", 4)});
  auto* wide = dynamic_cast<TileNormalBig*>(TileAt(4, TileType::NormalBig));
  auto* shortTile = dynamic_cast<TileNormal*>(TileAt(3, TileType::Normal));
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(shortTile, nullptr);
  // Kept to compare with further down, when the top cloth has no shadow colour.
  const engine::Color built = wide->imageShadow->color;
  EXPECT_FALSE(shortTile->customizeTile->gameObject().activeSelf()) << "a catalogue design shows its picture";

  tables->tileDataLink.cutomizeShadowColor = {engine::Color::Hex(0x112233), engine::Color::Hex(0x445566)};
  tables->tileDataLink.customizeBody = Picture("body", 154);
  player->JustChangeSelectedTileID(kPlayerDesign);
  CustomizedTileData& design = *player->GetCustomizedTileData(kPlayerDesign);
  // clothTop indexes the shadow colours from 0, so 1 picks 0x445566.
  design.clothTop = 1;
  design.bodyColor = engine::Color::Hex(0xC08A6A);
  for (Tile* tile : {static_cast<Tile*>(shortTile), static_cast<Tile*>(wide)}) {
    tile->SetImage();
    const CustomizeTileUI* view = tile == wide ? wide->customizeTile : shortTile->customizeTile;
    EXPECT_TRUE(view->gameObject().activeInHierarchy()) << tile->gameObject().name();
    EXPECT_FALSE(tile->tileImage->gameObject().activeSelf()) << tile->gameObject().name();
    EXPECT_EQ(view->body->sprite, tables->tileDataLink.customizeBody);
    EXPECT_EQ(view->body->color, design.bodyColor);
  }
  EXPECT_EQ(wide->imageShadow->color, engine::Color::Hex(0x445566));

  design.clothTop = 2;  // past the colour table
  // With two colours, index 2 has no entry and the shadow goes back to the built colour.
  wide->SetImage();
  EXPECT_EQ(wide->imageShadow->color, built);

  player->JustChangeSelectedTileID(kPlayerDesign + 40);  // a number no design has
  shortTile->SetImage();
  EXPECT_FALSE(shortTile->customizeTile->gameObject().activeSelf());
  EXPECT_TRUE(shortTile->tileImage->gameObject().activeSelf()) << "the built face stands in";
}

TEST_F(PlayerDesignLongPicture, TheSpeedBoardTakesItFromTheBottomCloth) {
  // operator[] creates bottom item 4 here; item 5 is not created, which the last check relies on.
  tables->customizeItemBottom[4].longTileNum = 1;
  tables->customizeItemLip[2].longTileNum = 2;
  design().clothBottom = 4;
  design().lip = 2;
  // Bottom item 4 leads to entry 1 and lip item 2 to entry 2, so a mix-up of the two parts would
  // show.
  EXPECT_EQ(TileDesign::LongPicture(LongPictureItem::ClothBottom), longPictures[1]);
  EXPECT_EQ(TileDesign::LongPicture(LongPictureItem::Lip), longPictures[2]);
  design().clothBottom = 5;  // an item the table lacks
  // An unknown item gives null, not a default picture.
  EXPECT_EQ(TileDesign::LongPicture(LongPictureItem::ClothBottom), nullptr);
}

}  // namespace
}  // namespace emberglen
