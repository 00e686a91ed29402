#include "game/classic/PopupGoToReview.h"

#include "data/PlayerDataManager.h"
#include "frame/GameDefine.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "frame/WebLink.h"
#include "game/classic/GameManager.h"
#include "game/common/TierInfo.h"

namespace emberglen {
namespace {

// Only a Star run with all three stars or a Crown run with all three crowns earns the prompt.
bool IsWeakRun() {
  if (!GameManager::HasInstance()) return false;
  const GameManager* game = GameManager::Instance();
  if (!game->currentMode) return false;
  if (game->currentMode->type == ModeType::Star) return game->currentTier < TierInfo::oneStepTierSize;
  return game->currentTier < TierInfo::GetMaxTier();
}

}  // namespace

void PopupGoToReview::OnPopupShow() {
  Popup::OnPopupShow();
  if (PlayerDataManager::Instance()->IsAlreadyReview() || IsWeakRun()) OnPopupClose();
}

void PopupGoToReview::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

void PopupGoToReview::GoToReview() {
  OnPopupClose();
  PlayerDataManager::Instance()->SetReview();
  WebLink::Open(TextFormat::Format(kStorePageFormat, GameDefine::gamePackageName()));
}

}  // namespace emberglen
