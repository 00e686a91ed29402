/*
 * Keeps the chooser's tabs, lists, tile name and marks in step with the player's selection.
 * SetData picks the tab quietly and shows its list itself; later taps arrive through
 * ChangeScrollType, which also refreshes the list and clicks. The lists are filled when the
 * opening animation starts and can be scrolled once it has ended. The notice flags are static, so
 * they outlast a single popup, and a change to one is seen only after SetNotice has run.
 */
#include "lobby/PopupTileSelect.h"

#include <string>

#include "data/CustomizedTileData.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "frame/UIManager.h"
#include "game/common/TileDesign.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/LobbyManager.h"
#include "lobby/SceneLobby.h"
#include "lobby/TileListScroll.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void PopupTileSelect::SetData() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool builtIn = !TileDesign::IsPlayerDesign(player->GetSelectedTileID());
  if (tileToggle) tileToggle->SetIsOnWithoutNotify(builtIn);
  if (customizeTileToggle) customizeTileToggle->SetIsOnWithoutNotify(!builtIn);
  // The toggles were set without notifying, so ChangeScrollType does not run and the list has to
  // be switched here.
  ShowList(builtIn);
  (builtIn ? showTileSelectNotice : showCustomTileSelectNotice) = false;
  if (player->IsLockedADTileExist()) {
    AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::Tile_Unlock);
  }
  SetNotice();
}

void PopupTileSelect::OnPopupShow() {
  Popup::OnPopupShow();
  ShowTileName(PlayerDataManager::Instance()->GetSelectedTileID());
  if (tileListScroll) tileListScroll->RefreshAllItem();
  if (customizeTileListScroll) customizeTileListScroll->RefreshAllItem();
  SetNotice();
}

void PopupTileSelect::OnOpenAnimationStart() {
  if (tileListScroll) tileListScroll->SetTileList();
  if (customizeTileListScroll) customizeTileListScroll->SetCustomizeTileList();
  // Without the scale-up no end comes to free them.
  SetListsScrollable(!isTweening);
}

void PopupTileSelect::OnOpenAnimationEnd() { SetListsScrollable(true); }

void PopupTileSelect::SetListsScrollable(bool scrollable) {
  if (tileListScroll) tileListScroll->vertical = scrollable;
  if (customizeTileListScroll) customizeTileListScroll->vertical = scrollable;
}

void PopupTileSelect::ShowList(bool builtIn) {
  if (tileListScroll) tileListScroll->gameObject().SetActive(builtIn);
  if (customizeTileListScroll) customizeTileListScroll->gameObject().SetActive(!builtIn);
}

void PopupTileSelect::ChangeScrollType(engine::Toggle* toggle) {
  // Moving between tabs changes both toggles; ignoring the one that went off keeps it to one
  // switch and one click.
  if (!toggle || !toggle->isOn()) return;
  const bool builtIn = toggle == tileToggle;
  ShowList(builtIn);
  if (builtIn) {
    if (tileListScroll) tileListScroll->RefreshAllItem();
    showTileSelectNotice = false;
  } else {
    if (customizeTileListScroll) customizeTileListScroll->RefreshAllItem();
    showCustomTileSelectNotice = false;
  }
  SetNotice();
  SoundManager::Instance()->PlaySFX("qorv_common_click");
}

void PopupTileSelect::SetNotice() {
  if (tileNotice) tileNotice->SetActive(showTileSelectNotice);
  if (customizeTileNotice) customizeTileNotice->SetActive(showCustomTileSelectNotice);
  // LobbyManager is asked only while the lobby is the current scene; elsewhere just the tab marks
  // change.
  if (SceneLobby::IsCurrent()) LobbyManager::Instance()->SetSelectButtonNotice();
}

void PopupTileSelect::ShowTileName(int tileID) {
  if (!textTileName) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (!TileDesign::IsPlayerDesign(tileID)) {
    texts->SetLangValue(textTileName, "Tile_Name_" + std::to_string(tileID));
    return;
  }
  // The remainder is the design's own number: with a first id of 10000, tile 10003 looks up design
  // 3.
  const CustomizedTileData* design =
      PlayerDataManager::Instance()->GetCustomizedTileData(tileID % TileDesign::kFirstPlayerDesignId);
  // A design that is not found gives an empty name, which clears the one shown before.
  texts->SetTextString(textTileName, design ? design->tileName : std::string());
}

void PopupTileSelect::OpenPopupCustomizeTile() {
  OnPopupClose();
  UIManager::Instance()->OpenCustomaizePopup(OpenPopupCustomizeWhere::TILE_TAP);
}

}  // namespace emberglen
