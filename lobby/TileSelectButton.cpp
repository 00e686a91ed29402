/*
 * Draws one card of the tile chooser and handles its two taps, one on the card and one on the lock
 * box. SetData keeps a copy of the tile, and Refresh derives the whole look from that copy and the
 * player's record, so the card stores no lock or selection state. Selecting a tile therefore
 * changes the record first and then refreshes the list. Build creates the parts and connects both
 * buttons.
 */
#include "lobby/TileSelectButton.h"

#include <optional>

#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "data/RewardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "frame/PopupWarning.h"
#include "frame/UISpriteLink.h"
#include "lobby/LockUI.h"
#include "lobby/PopupTileBuy.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SongCardParts.h"
#include "lobby/TileCardFrame.h"
#include "lobby/TileListScroll.h"
#include "services/AdNetworkManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kClickSound = "qorv_common_click";
// The height follows from the width: 200 x 154 / 96 = 320.8, rounded up.
constexpr Vector2 kPictureSize{200.f, 321.f};  // a short tile's 96 x 154 shape
constexpr float kPictureY = 30.f;
constexpr Vector2 kLockBoxSize{220.f, 72.f};

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The warning that names how a locked tile of this type is unlocked.
std::optional<WarningMessageType> LockedWarning(UnlockType unlock) {
  switch (unlock) {
    case UnlockType::Jewel: return WarningMessageType::Cant_Select_Tile_Jewel;
    case UnlockType::AD: return WarningMessageType::Cant_Select_Tile_AD;
    case UnlockType::Puzzle: return WarningMessageType::Cant_Select_Tile_Puzzle;
    case UnlockType::Free: break;
  }
  // A free tile owes nothing, so there is no message to name for it.
  return std::nullopt;
}

}  // namespace

void TileSelectButton::SetData(const TileData& newData, int newIndex, DynamicScroll<TileData>* scroll) {
  DynamicScrollItem::SetData(newData, newIndex, scroll);
  // Has to be stored before Refresh, which reads only the member.
  tileData = newData;
  Refresh();
}

void TileSelectButton::Refresh() {
  if (imageTile) imageTile->sprite = tileData.spriteNormal;
  if (imageTag) {
    imageTag->sprite = UISpriteLink::tagImage(tileData.tag);
    // A tag without a picture hides the badge, and a card given another tile shows it again when
    // that one has a picture.
    imageTag->gameObject().SetActive(imageTag->sprite != nullptr);
  }
  SetLock();
  SetSelect();
}

void TileSelectButton::OnSelect(engine::BaseEventData&) {
  const engine::EventSystem* events = engine::EventSystem::Current();
  // Selection without visible focus leaves the scroll position alone, so the grid moves only for
  // focus the player can see.
  if (parentScroll && events && events->focusVisible()) parentScroll->MoveScrollByIndex(index, true);
}

// Kept apart from Refresh so that a finished advert can update the lock alone. The picture's tint
// is set in both cases, because a card may change from locked to unlocked or be given another
// tile.
void TileSelectButton::SetLock() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool unlocked = player->IsUnLockedTile(&tileData);
  if (imageTile) imageTile->color = unlocked ? engine::Color::white() : Palette::Get(Hue::Muted).WithAlpha(0.55f);
  SetActive(imageLock ? &imageLock->gameObject() : nullptr, !unlocked);
  if (!lockUI) return;
  if (unlocked) {
    lockUI->gameObject().SetActive(false);
    return;
  }
  lockUI->SetLockUI(tileData.unlock, player->GetTileCollect(tileData.id), tileData.price);
}

void TileSelectButton::SetSelect() {
  const bool selected = PlayerDataManager::Instance()->GetSelectedTileID() == tileData.id;
  SetActive(imageSelect, selected);
  SetActive(imageCheck, selected);
}

void TileSelectButton::SelectTile() {
  SoundManager::Instance()->PlaySFX(kClickSound);
  PlayerDataManager* player = PlayerDataManager::Instance();
  // Checked after the sound, so tapping the tile already worn still clicks but changes nothing.
  if (player->GetSelectedTileID() == tileData.id) return;
  if (player->IsUnLockedTile(&tileData)) {
    player->SelectTile(tileData.id);
    // The cast gives null for a missing parent or another kind of scroll; the tile is still
    // selected then, only without its name being shown.
    const auto* list = dynamic_cast<TileListScroll*>(parentScroll);
    if (list && list->popupTileSelect) list->popupTileSelect->ShowTileName(tileData.id);
    // The whole list is redrawn because the card selected before must lose its mark as well.
    if (parentScroll) parentScroll->RefreshAllItem();
    return;
  }
  const std::optional<WarningMessageType> warning = LockedWarning(tileData.unlock);
  if (!warning) return;
  if (auto* popup = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))) {
    popup->SetData(*warning);
  }
}

void TileSelectButton::UnlockTile() {
  // Keeps an owned tile from costing the player another advert or opening the buy popup.
  if (PlayerDataManager::Instance()->IsUnLockedTile(&tileData)) return;
  switch (tileData.unlock) {
    case UnlockType::AD: {
      // The reward reaches the record through GetReward; the card only shows the new count.
      const engine::Ref<TileSelectButton> self(this);
      // Copied because the card may show another tile by the time the advert ends. If it began on
      // tile 4 and the card now holds tile 9, the ids differ and the lock is left as it is.
      const int id = tileData.id;
      AdNetworkManager::Instance()->ShowRewardAd(RewardInfo{RewardType::TilePiece, 1, id}, AdPlacement::Tile_Unlock,
                                                 [self, id] {
                                                   TileSelectButton* button = self.get();
                                                   if (button && button->tileData.id == id) button->SetLock();
                                                 });
      break;
    }
    case UnlockType::Jewel:
      if (auto* popup = dynamic_cast<PopupTileBuy*>(PopupManager::Instance()->Open(PopupType::PopupTileBuy))) {
        popup->SetData(tileData);
      }
      break;
    // Neither kind can be unlocked from the lock box, so the tap does nothing.
    case UnlockType::Puzzle:
    case UnlockType::Free: break;
  }
}

TileSelectButton* TileSelectButton::Build(GameObject& root) {
  root.transform().sizeDelta = kSize;
  // Built first so that the picture, lock and badges added below lie over the face.
  const TileCardFrame frame = TileCardFrame::Build(root);
  TileSelectButton* item = root.AddComponent<TileSelectButton>();
  item->imageSelect = frame.selectBack;
  item->button = frame.button;
  // The button sits on the same root as the item, so capturing the bare pointer does not outlive
  // it.
  item->button->onClick.AddListener([item] { item->SelectTile(); });

  GameObject* picture = PopupStyle::Box("Tile", &root, {0.f, kPictureY}, kPictureSize);
  item->imageTile = picture->AddComponent<engine::Image>();
  item->imageTile->raycastTarget = false;

  // Shares the picture's centre and is created after it, which puts the padlock on top of the
  // tile.
  GameObject* lock = PopupStyle::Box("Lock", &root, {0.f, kPictureY}, {110.f, 110.f});
  item->imageLock = PopupStyle::Picture(lock, UISpriteLink::lockImage());

  // Anchored to the upper-left corner and moved 16 units inwards; the check mark mirrors it on the
  // right.
  GameObject* tag = PopupStyle::Box("Tag", &root, {16.f, -16.f}, {80.f, 80.f}, {0.f, 1.f});
  item->imageTag = PopupStyle::Picture(tag, nullptr);

  GameObject* check = PopupStyle::Box("Check", &root, {-16.f, -16.f}, {76.f, 76.f}, {1.f, 1.f});
  PopupStyle::Picture(check, UISpriteLink::checkImage());
  item->imageCheck = check;

  engine::Button* unlock = nullptr;
  // The box has a button of its own, so a tap there reaches UnlockTile while the rest of the card
  // leads to SelectTile.
  item->lockUI = SongCardParts::LockBox(&root, {0.f, 22.f}, kLockBoxSize, {0.5f, 0.f}, &unlock);
  unlock->onClick.AddListener([item] { item->UnlockTile(); });
  return item;
}

}  // namespace emberglen
