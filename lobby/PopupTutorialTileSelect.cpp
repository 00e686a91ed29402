/*
 * Shows the two tiles offered at first launch and applies the player's choice. Both methods go
 * from an entry's index to a tile id in tutorialTileIndex and then to the tile table, so the array
 * must be filled before the popup is shown.
 */
#include "lobby/PopupTutorialTileSelect.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/AppEventManager.h"

namespace emberglen {

void PopupTutorialTileSelect::OnPopupShow() {
  Popup::OnPopupShow();
  // Checks every entry before changing one, so an incomplete layout is left wholly untouched.
  for (size_t i = 0; i < tutorialTileIndex.size(); ++i) {
    if (!tileImages[i] || !tileNames[i]) return;
  }
  const auto& tiles = GameDataManager::Instance()->tiles;
  for (size_t i = 0; i < tutorialTileIndex.size(); ++i) {
    const int id = tutorialTileIndex[i];
    const auto tile = tiles.find(id);
    tileImages[i]->sprite = tile != tiles.end() ? tile->second.spriteNormal : nullptr;
    // An id missing from the table has no sprite; its image is switched off, though the name is
    // still set.
    tileImages[i]->SetEnabled(tileImages[i]->sprite != nullptr);
    LocalizingStringManager::Instance()->SetLangValue(tileNames[i], "Tile_Name_" + std::to_string(id));
  }
}

void PopupTutorialTileSelect::SelectTile(int index) {
  if (index < 0 || index >= static_cast<int>(tutorialTileIndex.size())) return;
  const auto& tiles = GameDataManager::Instance()->tiles;
  const auto tile = tiles.find(tutorialTileIndex[index]);
  if (tile == tiles.end()) return;
  // A new record already wears tile 0; clearing the selection first makes choosing it a change
  // too, so the first choice is always reported.
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->JustChangeSelectedTileID(-1);
  player->SelectTile(tile->first);
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(
      AppEventManager::InitialLaunchFunnelSteps::_03_2CharacterSelect, tile->second.nameEn);
  OnPopupClose();
}

}  // namespace emberglen
