/*
 * Runs the tile editor: edits go straight into the player's design record at
 * selectedCustomTileIndex, and the row, item list and colour marks are then redrawn from it. The
 * preview row holds the real selection; ChangeSelectedTile copies it here and turns the add-slot
 * place into -1, on which the edit methods return early. OnPopupShow uses opened_ to tell a fresh
 * opening from a return, and lastEditItemIndex carries the last edited design to the question
 * asked on closing.
 */
#include "customize/PopupCustomizeTile.h"

#include <algorithm>

#include "customize/BodyColorButton.h"
#include "customize/ColorSlider.h"
#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizePreviewScroll.h"
#include "data/ConsumedBy.h"
#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupCommon.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"
#include "game/common/TileDesign.h"
#include "lobby/LobbyManager.h"
#include "lobby/PopupTileSelect.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr const char* kClickSound = "qorv_common_click";

// Tests the instance as well as the scene type, so callers can go on to use
// LobbyManager::Instance() directly.
bool IsLobbyCurrent() { return SceneControlManager::currentSceneType == SceneType::Lobby && LobbyManager::HasInstance(); }

// A reference to the player's own list: SetPreviewTile receives its address, so the row works on
// the live records and not on a copy.
std::vector<CustomizedTileData>& Designs() { return PlayerDataManager::Instance()->GetCustomizedTileDatas(); }

}  // namespace

PopupCustomizeTile* PopupCustomizeTile::OnTop() {
  return dynamic_cast<PopupCustomizeTile*>(PopupManager::Instance()->GetCurrentPopup());
}

void PopupCustomizeTile::Awake() {
  // A request is ignored unless this editor is the top popup, so a covered or pooled one does not
  // move its row.
  designRequested_ = UIManager::onCustomizeDesignRequested.Subscribe([this](int index) {
    if (OnTop() == this) SelectTileByIndex(index, false);
  });
}

void PopupCustomizeTile::OnDisable() {
  Popup::OnDisable();
  // Hidden under a popup above it the editor stays open; pooled, it is closed.
  const auto& open = PopupManager::Instance()->openedPopupList;
  // With the flag cleared, the next OnPopupShow runs OnOpen again instead of only refreshing.
  if (std::find(open.begin(), open.end(), this) == open.end()) opened_ = false;
}

void PopupCustomizeTile::SelectTileByIndex(int index, bool isAnimation) {
  StartCoroutine(SelectTileByIndexRoutine(index, isAnimation));
}

engine::Coroutine PopupCustomizeTile::SelectTileByIndexRoutine(int index, bool isAnimation) {
  while (!customizePreviewScroll || customizePreviewScroll->IsDataNull()) co_await engine::NextFrame{};
  customizePreviewScroll->MoveTo(index, isAnimation);
}

CustomizedTileData* PopupCustomizeTile::GetSelectedCustomTile() const {
  // Looked up on each call and not kept, because the designs sit in a vector and adding a slot may
  // move its elements.
  return selectedCustomTileIndex < 0 ? nullptr
                                     : PlayerDataManager::Instance()->GetCustomizedTileData(selectedCustomTileIndex);
}

int PopupCustomizeTile::GetSelectedCustomizeItem(CustomizePart part) const {
  const CustomizedTileData* tile = GetSelectedCustomTile();
  if (!tile) return -1;
  switch (part) {
    case CustomizePart::ClothBottom: return tile->clothBottom;
    case CustomizePart::ClothTop: return tile->clothTop;
    case CustomizePart::Hair: return tile->hair;
    case CustomizePart::Eye: return tile->eye;
    case CustomizePart::Lip: return tile->lip;
  }
  return -1;
}

void PopupCustomizeTile::SetCustomizeItem(const CustomizeItemData& item) {
  CustomizedTileData* design = GetSelectedCustomTile();
  // A locked item leaves the record, lastEditItemIndex and the notices as they were, and no click
  // is played.
  if (!design || !item.IsUnlocked()) return;
  switch (item.part) {
    case CustomizePart::ClothBottom: design->clothBottom = item.id; break;
    case CustomizePart::ClothTop: design->clothTop = item.id; break;
    case CustomizePart::Hair: design->hair = item.id; break;
    case CustomizePart::Eye: design->eye = item.id; break;
    case CustomizePart::Lip: design->lip = item.id; break;
  }
  if (IsLobbyCurrent()) LobbyManager::Instance()->SetCustomizeNotice();
  RefreshAfterEdit();
  SetTapNewTag();
  // Marks this design as the one OnPopupClose may offer to put on the board.
  lastEditItemIndex = selectedCustomTileIndex;
  SoundManager::Instance()->PlaySFX(kClickSound);
}

void PopupCustomizeTile::SetBodyColor(float r, float g, float b, float a) {
  CustomizedTileData* design = GetSelectedCustomTile();
  if (!design) return;
  design->bodyColor = {r, g, b, a};
  // Only the row place and the colour marks are redrawn; the item list is left alone because a
  // colour change alters no worn item id.
  if (customizePreviewScroll) customizePreviewScroll->RefreshItem(selectedCustomTileIndex);
  MarkColorButtons();
  lastEditItemIndex = selectedCustomTileIndex;
  SoundManager::Instance()->PlaySFX(kClickSound);
}

void PopupCustomizeTile::SetBodyColorBySlider() {
  // Slider callbacks count only while the detail panel is showing, so values that ChangeColorPanel
  // loads before it shows that panel are not written back as an edit.
  if (!detailPanel || !detailPanel->activeInHierarchy() || !colorSlider) return;
  const engine::Color color = colorSlider->GetColor();
  SetBodyColor(color.r, color.g, color.b, 1.f);
}

void PopupCustomizeTile::EditSelectedTileName(const std::string& name) {
  CustomizedTileData* design = GetSelectedCustomTile();
  if (!design) return;
  // Leaves lastEditItemIndex alone, so a rename by itself does not lead to the closing question.
  design->tileName = name;
}

void PopupCustomizeTile::ShowColorPanel(bool isShow) {
  if (colorPanel) colorPanel->SetActive(isShow);
  // Hiding also returns to the simple panel, so the next showing starts from the swatches.
  if (!isShow) ChangeColorPanel(false);
}

void PopupCustomizeTile::ChangeColorPanel(bool isDetail) {
  const CustomizedTileData* design = GetSelectedCustomTile();
  // Only the detail view needs a design to read its colour from; the way back to the simple view
  // works without one, which ChangeSelectedTile relies on.
  if (isDetail && !design) return;
  // Must come before the detail panel is shown, while SetBodyColorBySlider still ignores slider
  // changes.
  if (isDetail && colorSlider) colorSlider->SetColorSlider(design->bodyColor);
  if (simplePanel) simplePanel->SetActive(!isDetail);
  if (detailPanel) detailPanel->SetActive(isDetail);
}

void PopupCustomizeTile::AddCustomizeTileSlot() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int price = GameDataManager::Instance()->customizeSlotOpenJewelCost;
  // Tested before anything is spent: with too few jewels or no row, nothing changes.
  if (player->GetOwnJewel() < price || !customizePreviewScroll) return;
  const int remembered = customizePreviewScroll->GetSelectedIndex();
  player->UseJewel(price, ConsumedBy::CustomizeTileSlot);
  player->AddCustomizeTileSlot();
  customizePreviewScroll->SetPreviewTile(&Designs());
  // The old index now points at the new design. With three designs the add-slot button is place 3;
  // after the purchase the new design is place 3 and the button place 4, so moving to 3 selects
  // the design just bought. The minimum keeps the index inside the row.
  customizePreviewScroll->MoveTo(std::min(remembered, customizePreviewScroll->AddSlotIndex()), false);
  PopupTileSelect::showCustomTileSelectNotice = true;
  if (IsLobbyCurrent()) LobbyManager::Instance()->SetSelectButtonNotice();
}

void PopupCustomizeTile::ChangeSelectedTile() {
  // A name being typed belongs to the design it was typed for.
  if (inputFieldName && inputFieldName->isFocused()) inputFieldName->DeactivateInputField();
  const int index = customizePreviewScroll ? customizePreviewScroll->GetSelectedIndex() : 0;
  // Set only after the field is closed, since its end-edit listener writes to whichever design is
  // selected at that moment. With three designs, index 2 stays 2, while index 3, the add-slot
  // button, becomes -1.
  selectedCustomTileIndex = index < static_cast<int>(Designs().size()) ? index : -1;
  // The keyboard starts on the selected place, where the arrows move the row.
  if (engine::GameObject* place = customizePreviewScroll ? customizePreviewScroll->PlaceObject(index) : nullptr) {
    firstSelected = place->GetComponent<engine::Selectable>();
  }
  SetNameAndPosition();
  if (customizeItemScroll) customizeItemScroll->RefreshAllItem();
  MarkColorButtons();
  if (!GetSelectedCustomTile()) ChangeColorPanel(false);
}

void PopupCustomizeTile::ApplyCustomTile() {
  if (lastEditItemIndex < 0) return;
  // A design's tile id is its index plus kFirstPlayerDesignId; OnOpen takes the index back out
  // with a remainder.
  PlayerDataManager::Instance()->SelectTile(TileDesign::kFirstPlayerDesignId + lastEditItemIndex);
}

void PopupCustomizeTile::SetTapNewTag() {
  for (engine::GameObject* tag : newTagList) {
    if (tag) tag->SetActive(false);
  }
  for (const int code : PlayerDataManager::Instance()->GetNewCustomizeItemList()) {
    // Integer division leaves the part number: a code of 2 * kItemCodePartFactor gives part 2.
    // Codes outside the known parts are skipped, which keeps the index into newTagList in range.
    const int part = code / kItemCodePartFactor;
    if (part < 0 || part >= kCustomizePartCount) continue;
    if (engine::GameObject* tag = newTagList[static_cast<size_t>(part)]) tag->SetActive(true);
  }
}

void PopupCustomizeTile::OnOpenAnimationStart() {
  // Without an opening tween there is nothing to wait for, so the lists stay enabled.
  if (!isTweening) return;
  if (customizePreviewScroll) customizePreviewScroll->SetEnabled(false);
  if (customizeItemScroll) customizeItemScroll->SetEnabled(false);
}

void PopupCustomizeTile::OnOpenAnimationEnd() {
  if (customizeItemScroll) customizeItemScroll->SetEnabled(true);
  if (!customizePreviewScroll) return;
  customizePreviewScroll->SetEnabled(true);
  customizePreviewScroll->StopMovement();
}

void PopupCustomizeTile::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

void PopupCustomizeTile::OnPopupShow() {
  Popup::OnPopupShow();
  if (!opened_) {
    opened_ = true;
    OnOpen();
    return;
  }
  if (customizeItemScroll) customizeItemScroll->RefreshAllItem();
  SetTapNewTag();
}

void PopupCustomizeTile::OnOpen() {
  // Forgets the edits of an earlier opening, so closing without a new one asks nothing.
  lastEditItemIndex = -1;
  openTime = engine::Time::time();
  PlayerDataManager* player = PlayerDataManager::Instance();
  ShowColorPanel(false);
  if (customizePreviewScroll) {
    customizePreviewScroll->SetPreviewTile(&Designs());
    const int selected = player->GetSelectedTileID();
    const bool onBoard = TileDesign::IsPlayerDesign(selected) && player->GetCustomizedTileData(selected);
    // The remainder turns a design id into its row index: kFirstPlayerDesignId + 2 gives 2. With
    // no such design chosen the row starts at the first place.
    customizePreviewScroll->MoveTo(onBoard ? selected % TileDesign::kFirstPlayerDesignId : 0, false);
  }
  if (customizeItemScroll) {
    const auto tap = static_cast<size_t>(customizeItemScroll->currentTapType);
    // Set silently so that the tab's listener does not run; the list is refreshed explicitly on
    // the next line.
    if (engine::Toggle* toggle = customizeItemScroll->tapToggles[tap]) toggle->SetIsOnWithoutNotify(true);
    customizeItemScroll->RefreshCurrentToCurrentTap();
  }
  SetTapNewTag();
  if (IsLobbyCurrent()) LobbyManager::Instance()->OnOffLobbyCamera(false);
  AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::Custom_Parts);
}

void PopupCustomizeTile::OnPopupClose() {
  // A second press while the popup is closing must not repeat the event, the question or the
  // advert.
  if (isClosing()) return;
  Popup::OnPopupClose();
  const bool inLobby = IsLobbyCurrent();
  if (inLobby) LobbyManager::Instance()->SetSelectedTileIcon();
  AppEventManager::Instance()->SendAppeventTileCustomClose();
  const int edited = TileDesign::kFirstPlayerDesignId + lastEditItemIndex;
  PopupManager* popups = PopupManager::Instance();
  // Asked only if something was edited, that design is not already the selected tile, and no other
  // popup remains open.
  if (lastEditItemIndex >= 0 && PlayerDataManager::Instance()->GetSelectedTileID() != edited &&
      popups->openedPopupList.empty()) {
    if (auto* question = dynamic_cast<PopupCommon*>(popups->Open(PopupType::PopupCommon))) {
      // The answer comes after the editor has closed. lastEditItemIndex keeps its value until the
      // next OnOpen, so ApplyCustomTile still knows the design, but the captured pointer needs the
      // editor object to outlive the question.
      question->SetData(QuestionMessageType::Apply_Custom_Tile, [this] { ApplyCustomTile(); });
    }
  }
  // With the default of 40, an editor opened at 100 s shows the advert when closed at 140 s or
  // later.
  if (engine::Time::time() - openTime >= showInterstitialSecond) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::CustomToLobby);
  }
  if (inLobby) LobbyManager::Instance()->OnOffLobbyCamera(true);
}

void PopupCustomizeTile::SetNameAndPosition() {
  const CustomizedTileData* design = GetSelectedCustomTile();
  if (inputFieldName) {
    // Set silently, so that showing another design's name does not count as typing.
    inputFieldName->SetTextWithoutNotify(design ? design->tileName : std::string());
    inputFieldName->SetInteractable(design != nullptr);
  }
  if (!textPosition) return;
  if (!design) {
    textPosition->text.clear();
    return;
  }
  // Counted from one for the player: index 0 of three designs reads "1 / 3".
  textPosition->text = std::to_string(selectedCustomTileIndex + 1) + " / " + std::to_string(Designs().size());
}

void PopupCustomizeTile::MarkColorButtons() {
  const CustomizedTileData* design = GetSelectedCustomTile();
  for (BodyColorButton* button : bodyColorButtons) {
    if (button) button->SetSelectImage(design ? design->bodyColor : engine::Color{0.f, 0.f, 0.f, 0.f});
  }
}

void PopupCustomizeTile::RefreshAfterEdit() {
  if (customizePreviewScroll) customizePreviewScroll->RefreshItem(selectedCustomTileIndex);
  if (customizeItemScroll) customizeItemScroll->RefreshAllItem();
}

}  // namespace emberglen
