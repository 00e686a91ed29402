/*
 * Runs the purchase of a design slot as a short animation. A tap either scrolls the row to this
 * button or starts the purchase, which checks the balance, drops a tile into place and, on
 * landing, asks the editor for the slot. A flag spans the drop and blocks further taps.
 */
#include "customize/AddCustomizeTileSlotButton.h"

#include "customize/CustomizePreviewScroll.h"
#include "customize/PopupCustomizeTile.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void AddCustomizeTileSlotButton::OnEnable() {
  if (tileImage) tileImage->gameObject().SetActive(false);
  buying_ = false;
  if (!buyButton) return;
  engine::RectTransform& box = buyButton->transform();
  // Zeroed here because the tween starts only after its delay, and the button would otherwise show
  // at full size until then.
  box.localScale = {0.f, 0.f};
  grow_ = engine::DOScale(box, 1.f, kGrowDuration).SetEase(engine::Ease::OutBack).SetDelay(kGrowDelay).SetLink(*this);
}

void AddCustomizeTileSlotButton::OnDisable() {
  grow_.Kill();
  fade_.Kill();
  arrive_.Kill();
  // A grow tween killed part way would leave the button small, so full size is put back.
  if (buyButton) buyButton->transform().localScale = {1.f, 1.f};
  buying_ = false;
}

void AddCustomizeTileSlotButton::OnClick() {
  PopupCustomizeTile* editor = PopupCustomizeTile::OnTop();
  if (!editor || !row || buying_) return;
  // A selected design means the row rests elsewhere, so this tap only scrolls.
  if (editor->GetSelectedCustomTile()) {
    row->MoveTo(row->AddSlotIndex(), true);
    return;
  }
  AddCustomizeTileSlot();
}

void AddCustomizeTileSlotButton::AddCustomizeTileSlot() {
  // A balance equal to the cost is enough.
  if (PlayerDataManager::Instance()->GetOwnJewel() < GameDataManager::Instance()->customizeSlotOpenJewelCost || !tileImage) return;
  buying_ = true;
  engine::RectTransform& tile = tileImage->transform();
  tileImage->gameObject().SetActive(true);
  // Read before the tile is raised, since this is where the drop must end.
  const engine::Vector2 place = tile.anchoredPosition;
  tileImage->color = tileImage->color.WithAlpha(0.f);
  fade_ = engine::DOFade(*tileImage, 1.f, kArriveDuration).SetLink(*this);
  tile.anchoredPosition = place + engine::Vector2{0.f, transform().rect().height * kArriveHeight};
  arrive_ = engine::DOAnchorPos(tile, place, kArriveDuration)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([this] { AddSlot(); })
                .SetLink(*this);
  SoundManager::Instance()->PlaySFX("qorv_result_popup_unlock_tiles");
}

void AddCustomizeTileSlotButton::AddSlot() {
  if (tileImage) tileImage->gameObject().SetActive(false);
  buying_ = false;
  if (PopupCustomizeTile* editor = PopupCustomizeTile::OnTop()) editor->AddCustomizeTileSlot();
}

}  // namespace emberglen
