/*
 * Tests whether a design wears an item and makes up whole designs for simulated opponents. A
 * design stores one item id per part, so Contains picks the field by the item's part, while
 * RandomCustomizedTileData draws every id from the loaded item maps and joins two localised texts
 * into a name.
 */
#include "data/CustomizedTileData.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/Random.h"

namespace emberglen {
namespace {

constexpr int kPvpNameCount = 20;

// Never the nothing-worn id 0, unless the part's table has no other entry: an id past the table
// would draw nothing and break every lookup of the design's items.
int RandomItem(CustomizePart part) {
  const auto* items = GameDataManager::Instance()->CustomizeItems(part);
  const int count = items ? static_cast<int>(items->size()) : 0;
  // Relies on ids being dense from 0: six entries have ids 0 to 5, and the bounds passed are 1 and
  // 6. A map with one entry or none gives 0.
  return count > 1 ? engine::Random::Range(1, count) : 0;
}

}  // namespace

bool CustomizedTileData::Contains(const CustomizeItemData& itemData) const {
  switch (itemData.part) {
    case CustomizePart::ClothBottom: return clothBottom == itemData.id;
    case CustomizePart::ClothTop: return clothTop == itemData.id;
    case CustomizePart::Hair: return hair == itemData.id;
    case CustomizePart::Eye: return eye == itemData.id;
    case CustomizePart::Lip: return lip == itemData.id;
  }
  return false;
}

CustomizedTileData CustomizedTileData::RandomCustomizedTileData() {
  CustomizedTileData tile;
  tile.clothBottom = RandomItem(CustomizePart::ClothBottom);
  tile.clothTop = RandomItem(CustomizePart::ClothTop);
  tile.hair = RandomItem(CustomizePart::Hair);
  tile.eye = RandomItem(CustomizePart::Eye);
  tile.lip = RandomItem(CustomizePart::Lip);
  const LocalizingStringManager* lang = LocalizingStringManager::Instance();
  // The halves are drawn separately, so 20 first and 20 last texts can pair into 400 names.
  const int first = engine::Random::Range(1, kPvpNameCount + 1);
  const int last = engine::Random::Range(1, kPvpNameCount + 1);
  tile.tileName = lang->GetLangValue("Pvp_Name_First_" + std::to_string(first)) +
                  lang->GetLangValue("Pvp_Name_Last_" + std::to_string(last));
  return tile;
}

}  // namespace emberglen
