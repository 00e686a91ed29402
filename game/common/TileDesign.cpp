/*
 * Resolves the selected tile id into what the tiles draw. The id alone decides the route:
 * catalogue designs give their own pictures and colour, while player designs go through the items
 * they wear into shared tables. A lookup that fails along the way yields null or nullopt, leaving
 * the fallback to the caller.
 */
#include "game/common/TileDesign.h"

#include <vector>

#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "game/common/CustomizeTileUI.h"

namespace emberglen {

namespace {

// Bounds-checked lookup, null when the index is negative or past the end. The pointer refers into
// the table itself, so it holds only while the table is unchanged.
template <typename T>
const T* Entry(const std::vector<T>& table, int index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

const CustomizedTileData* TileDesign::SelectedPlayerDesign() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int id = player->GetSelectedTileID();
  return IsPlayerDesign(id) ? player->GetCustomizedTileData(id) : nullptr;
}

bool TileDesign::ShowSelectedPlayerDesign(CustomizeTileUI* view) {
  const CustomizedTileData* design = SelectedPlayerDesign();
  // Without a view the answer is false even for a player design, so callers keep their ordinary
  // picture visible.
  if (!view) return false;
  view->gameObject().SetActive(design != nullptr);
  if (design) view->SetData(*design);
  return design != nullptr;
}

// Tests the id only; SelectedPlayerDesign can still return null for such an id, so its result is
// checked separately.
bool TileDesign::IsPlayerDesignSelected() { return IsPlayerDesign(PlayerDataManager::Instance()->GetSelectedTileID()); }

std::shared_ptr<engine::Sprite> TileDesign::NormalPicture() {
  if (IsPlayerDesignSelected()) return nullptr;
  const TileData* design = PlayerDataManager::Instance()->GetSelectedTile();
  return design ? design->spriteNormal : nullptr;
}

std::shared_ptr<engine::Sprite> TileDesign::LongPicture(LongPictureItem from) {
  if (!IsPlayerDesignSelected()) {
    const TileData* design = PlayerDataManager::Instance()->GetSelectedTile();
    return design ? design->spriteLong : nullptr;
  }
  const CustomizedTileData* design = SelectedPlayerDesign();
  if (!design) return nullptr;
  const GameDataManager& tables = *GameDataManager::Instance();
  const bool lip = from == LongPictureItem::Lip;
  const auto& items = lip ? tables.customizeItemLip : tables.customizeItemBottom;
  // Two lookups: the worn item's id finds its row, and that row's longTileNum indexes the picture
  // table.
  const auto item = items.find(lip ? design->lip : design->clothBottom);
  if (item == items.end()) return nullptr;
  const auto* picture = Entry(tables.tileDataLink.cutomizeLongTileSprite, item->second.longTileNum);
  return picture ? *picture : nullptr;
}

std::optional<engine::Color> TileDesign::ShadowColor() {
  if (!IsPlayerDesignSelected()) {
    const TileData* design = PlayerDataManager::Instance()->GetSelectedTile();
    if (!design) return std::nullopt;
    return design->colorShadow;
  }
  const CustomizedTileData* design = SelectedPlayerDesign();
  return design ? ShadowColor(*design) : std::nullopt;
}

std::optional<engine::Color> TileDesign::ShadowColor(const CustomizedTileData& design) {
  const auto* color = Entry(GameDataManager::Instance()->tileDataLink.cutomizeShadowColor, design.clothTop);
  return color ? std::optional<engine::Color>(*color) : std::nullopt;
}

}  // namespace emberglen
