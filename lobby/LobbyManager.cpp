#include "lobby/LobbyManager.h"

#include "data/PlayerDataManager.h"
#include "lobby/PopupTileSelect.h"

namespace emberglen {

void LobbyManager::SetNewSongsNotice() { newSongsNotice = !PlayerDataManager::Instance()->IsViewNewSongs(); }

void LobbyManager::SetSelectedTileIcon() { selectedTileIcon = PlayerDataManager::Instance()->GetSelectedTileID(); }

void LobbyManager::SetSelectButtonNotice() {
  selectButtonNotice = PopupTileSelect::showCustomTileSelectNotice || PopupTileSelect::showTileSelectNotice;
}

void LobbyManager::SetCustomizeNotice() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  customizeNotice = !player->GetNewCustomizeItemList().empty() || player->GetOpenCustomizeCount() == 0;
}

}  // namespace emberglen
