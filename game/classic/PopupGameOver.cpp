/*
 * Offers to continue a failed run for a video or jewels while a countdown runs. OnPopupShow sets
 * the offer up once and starts the countdown, which may stop and resume as other popups cover this
 * one. isCounting_ marks the offer as open across those interruptions. It ends either in Revive,
 * which puts the run back on a restart tile, or in GameOver, which moves on to the result; both
 * close the popup first.
 */
#include "game/classic/PopupGameOver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/Song.h"
#include "song/SoundManager.h"

namespace emberglen {

int PopupGameOver::GetRestartCost() {
  const int restarts = GameManager::Instance()->restartCount;
  // One step for the first continue, two for the second, and so on up to kRestartCostMaxSteps
  // steps. Continues by video count too.
  return kRestartCostStep * (1 + std::clamp(restarts, 0, kRestartCostMaxSteps - 1));
}

std::string PopupGameOver::GetRemainScoreText(int currentTier, int currentRow,
                                              const std::vector<int>& tierUpgradeRowList) {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const size_t markerIndex = static_cast<size_t>(currentTier % TierInfo::oneStepTierSize);
  // Past the last tier, or on a chart without the marker, no row leads to a further tier.
  if (currentTier < TierInfo::GetMaxTier() && markerIndex < tierUpgradeRowList.size()) {
    // Counts the marker row itself: with the marker at 40, row 38 leaves 3 and row 41 leaves 0.
    // From row 42 on the result is negative and the general text is used.
    const int remain = tierUpgradeRowList[markerIndex] - currentRow + 1;
    if (remain >= 0) return TextFormat::Format(texts->GetLangValue("Popup_GameOver_RemainScore"), remain);
  }
  return texts->GetLangValue("Popup_GameOver_BetTier");
}

void PopupGameOver::OnPopupShow() {
  Popup::OnPopupShow();
  // Skipped when the popup is uncovered again, so the remaining time is kept and the funnel and ad
  // prompt events are not sent twice for one offer.
  if (!isCounting_) {
    isCounting_ = true;
    remainTime = startRemainTime;
    GameManager* game = GameManager::Instance();
    AppEventManager* events = AppEventManager::Instance();
    events->SendAppEventInitialLaunchFunnel(AppEventManager::InitialLaunchFunnelSteps::_06FirstPlayFinished, "N/A");

    if (rewardAdRestartButton) rewardAdRestartButton->gameObject().SetActive(true);
    if (restartJewelImage) restartJewelImage->gameObject().SetActive(true);
    if (restartCostText) {
      restartCostText->gameObject().SetActive(true);
      restartCostText->text = TextFormat::Format("x{0}", GetRestartCost());
    }
    if (restartFreeText) restartFreeText->gameObject().SetActive(false);
    events->SendAppsFlyerEventRewardADPrompt(AdPlacement::Continue);

    if (tierUI) tierUI->ShowTier(game->currentTier, true);
    if (remainScoreText) {
      const auto song = GameManager::currentSong ? GameManager::currentSong->GetSong() : nullptr;
      remainScoreText->text = GetRemainScoreText(game->currentTier, GameBoardManager::Instance()->GetCurrentRow(),
                                                 song ? song->tierUpgradeRowList : std::vector<int>{});
    }
    // Hidden at first; the countdown brings it back once closeButtonShowRemainTime is reached.
    if (closeButton) closeButton->gameObject().SetActive(false);
  }
  // Shown again after a covering popup closed: the countdown goes on from where it stopped.
  if (!remainTimeCoroutine || !engine::CoroutineScheduler::Current().IsRunning(remainTimeCoroutine)) {
    remainTimeCoroutine = StartCoroutine(RemainTimeCoroutine());
  }
}

void PopupGameOver::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

// The back key gives up the offer at once, even while the close button is still hidden.
void PopupGameOver::OnBackButtonPress() { GameOver(); }

void PopupGameOver::OnPopupClose() {
  StopCountdown();
  Popup::OnPopupClose();
}

// Tells being covered from being closed, which decides whether the next OnPopupShow resumes the
// offer or sets up a new one.
void PopupGameOver::OnDisable() {
  Popup::OnDisable();
  // Deactivated while still on the stack means covered; off the stack, this opening is over.
  // (No stack left at shutdown: nothing to resume either.)
  if (!PopupManager::HasInstance()) {
    isCounting_ = false;
  } else {
    const auto& stack = PopupManager::Instance()->openedPopupList;
    if (std::find(stack.begin(), stack.end(), this) == stack.end()) isCounting_ = false;
  }
  // Dropped in both cases, so that the next OnPopupShow starts a new countdown.
  remainTimeCoroutine = {};
}

engine::Coroutine PopupGameOver::RemainTimeCoroutine() {
  while (true) {
    co_await engine::NextFrame{};
    // Tested before the time is reduced, so the offer ends a frame after the time runs out.
    if (remainTime <= 0.f) {
      GameOver();
      co_return;
    }
    // Time passes only while this popup is on top; a popup opened over it, such as the one for too
    // few jewels, holds the countdown.
    if (PopupManager::Instance()->GetCurrentPopup() == this) {
      // Rounded down, so 4.9 seconds left shows 4 and the last second shows 0.
      if (remainTimeText) remainTimeText->text = std::to_string(static_cast<int>(std::floor(remainTime)));
      if (remainTimerImage) remainTimerImage->fillAmount = remainTime / startRemainTime;
      remainTime -= engine::Time::deltaTime();
    }
    if (remainTime <= closeButtonShowRemainTime && closeButton) closeButton->gameObject().SetActive(true);
  }
}

void PopupGameOver::StopCountdown() {
  if (remainTimeCoroutine) StopCoroutine(remainTimeCoroutine);
  remainTimeCoroutine = {};
}

void PopupGameOver::GameOver() {
  // Closing comes first because ShowGameResult may open popups of its own.
  OnPopupClose();
  GameManager::Instance()->ShowGameResult();
}

void PopupGameOver::RewardAdRestart() {
  AdNetworkManager::Instance()->ShowRewardAd(std::nullopt, AdPlacement::Continue, [this] { ReviveByAd(); });
}

void PopupGameOver::ReviveByAd() {
  // A video finished after the offer ended (timed out or given up) revives nothing.
  if (!isCounting_) return;
  // Raises the jewel price of the next continue as well, since both ways share this count.
  ++GameManager::Instance()->restartCount;
  AppEventManager::Instance()->SendGameContinuedAppEvent(CostType::AD, 0);
  Revive();
}

void PopupGameOver::UseJewelRestart() {
  // Read once, before the count goes up, so the price checked, the price paid and the price
  // reported are the same.
  const int price = GetRestartCost();
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (player->GetOwnJewel() < price) {
    // Too few jewels does not end the offer: the reward popup opens and this one keeps its
    // remaining time.
    PopupManager::Instance()->Open(PopupType::PopupRewardAd);
    return;
  }
  player->UseJewel(price, ConsumedBy::Continue);
  Revive();
  ++GameManager::Instance()->restartCount;
  AppEventManager::Instance()->SendGameContinuedAppEvent(CostType::Jewel, price);
}

// Shared by both ways of continuing. The board is set up again here, but play resumes only when
// the player touches the restart tile.
void PopupGameOver::Revive() {
  OnPopupClose();
  SoundManager::Instance()->PlaySFX("qorv_ingame_revive");
  GameManager::Instance()->SetGameRestart();
}

}  // namespace emberglen
