/*
 * Fills the purchase popup with a tile and carries out the sale. SetData keeps a copy of the tile,
 * and Buy takes the price and id from that copy, so SetData must come first.
 */
#include "lobby/PopupTileBuy.h"

#include <string>

#include "data/ConsumedBy.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/UIManager.h"

namespace emberglen {

void PopupTileBuy::SetData(const TileData& newData) {
  tileData = newData;
  if (imageTile) imageTile->sprite = tileData.spriteNormal;
  if (textPrice) LocalizingStringManager::Instance()->SetTextString(textPrice, std::to_string(tileData.price));
}

void PopupTileBuy::Buy() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (player->GetOwnJewel() < tileData.price) return;
  // Copied before closing, so nothing the close does to the popup can alter the price or id used
  // below.
  const TileData bought = tileData;
  OnPopupClose();
  player->UseJewel(bought.price, ConsumedBy::Tile);
  player->GainTileCollect(bought.id, bought.price);
  player->SelectTile(bought.id);
}

void PopupTileBuy::SetCurrencyLayer() {
  UIManager::Instance()->SetJewelCurrencyLayer(true, true);
  UIManager::Instance()->SetGetJewelByAdLayer(true);
}

}  // namespace emberglen
