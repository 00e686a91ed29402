/*
 * Fills the result popup when a speed run has ended, pays the run's jewels and carries out the
 * player's choice to retry, leave, share or watch an advert. SpeedChallengeGameManager opens the
 * popup and then calls SetData, which reads the score and jewel count back from that manager. The
 * manager's numbers hold until Retry calls its Init, so they are read before that. SetData pays as
 * well as displays, so it must run once for each finished run.
 */
#include "game/speed/PopupSpeedChallengeResult.h"

#include <cstdio>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/GameDefine.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "frame/ScreenNotice.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "game/common/EffectManager.h"
#include "game/speed/SpeedChallengeGameManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IRVManager.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {

namespace {

// Rounds rather than cuts: 3.456 becomes "3.46", and 2.996 already reads "3.00" although the third
// song isn't finished.
std::string TwoDecimals(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));
  return digits;
}

// The picture of the payment only: jewels fly from the middle of the view to the jewel counter.
// SetData credits them in a separate call.
void JewelFlight(int jewels) {
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, jewels, {0.5f, 0.5f},
                                        UIManager::Instance()->GetJewelViewportPos());
}

}  // namespace

void PopupSpeedChallengeResult::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

void PopupSpeedChallengeResult::PlayOpenAnimation() {
  // Runs before the canvas check, so the start of the opening is reported even when there is
  // nothing to fade.
  OnOpenAnimationStart();
  if (!canvas) return;
  canvas->alpha = 0.f;
  // The link ties the fade to this popup, whose canvas it keeps writing to for a second.
  engine::DOFade(*canvas, 1.f, kFadeSeconds).SetLink(*this);
}

void PopupSpeedChallengeResult::SetData() {
  SpeedChallengeGameManager& run = *SpeedChallengeGameManager::Instance();
  const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
  SoundManager::Instance()->PlaySFX("qorv_result_popup_pink_star_03");
  const float score = run.GetScore();
  // The best was stored before the popup opened: an equal score is the new best.
  const bool best = score >= PlayerDataManager::Instance()->GetSpeedChallengeScore();
  // The badge and the comment share one place on the card, so exactly one of them is shown.
  if (tagBest) tagBest->SetActive(best);
  if (textComment) textComment->gameObject().SetActive(!best);
  if (textScore) textScore->text = TwoDecimals(score);
  if (textComment) {
    texts.SetLangValue(textComment, TextFormat::Format("Popup_Speed_Challenge_Result_Comment_{0}", engine::Random::Range(1, 4)));
  }
  if (textTip) texts.SetLangValue(textTip, TextFormat::Format("Popup_Speed_Challenge_Result_Tip_{0}", engine::Random::Range(1, 4)));
  if (bonusJewelButton) bonusJewelButton->gameObject().SetActive(true);
  const int jewels = run.GetRewardJewelCount();
  if (textJewelCount) textJewelCount->text = TextFormat::Format("+{0}", jewels);
  // The advert's offer comes on top of the base pay: at tier 3 the run pays 2 * 3 + 2 = 8, the
  // button shows +16, and taking it makes 24.
  if (textBonusJewelCount) textBonusJewelCount->text = TextFormat::Format("+{0}", 2 * jewels);
  AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::SpeedChallenge);
  if (jewels > 0) {
    PlayerDataManager::Instance()->GetReward(RewardInfo{RewardType::Jewel, jewels, -1}, EarnedBy::SpeedChallenge);
    JewelFlight(jewels);
  }
}

void PopupSpeedChallengeResult::GetRewardTwiceByAds() {
  const int bonus = 2 * SpeedChallengeGameManager::Instance()->GetRewardJewelCount();
  // The advert may outlast the popup, so the callback holds a Ref and checks it before touching
  // the button. The bonus is copied in, because a retry resets the tier it was computed from.
  AdNetworkManager::Instance()->ShowRewardAd(RewardInfo{RewardType::Jewel, bonus, -1}, AdPlacement::SpeedChallenge,
                                             [popup = engine::Ref<PopupSpeedChallengeResult>(this), bonus] {
                                               if (PopupSpeedChallengeResult* alive = popup.get()) {
                                                 if (alive->bonusJewelButton) {
                                                   alive->bonusJewelButton->gameObject().SetActive(false);
                                                 }
                                               }
                                               JewelFlight(bonus);
                                             });
}

void PopupSpeedChallengeResult::Retry() {
  SpeedChallengeGameManager& run = *SpeedChallengeGameManager::Instance();
  // Init clears isEndGame, so a second tap during the one-second fade stops here instead of
  // resetting the new run.
  if (!run.isEndGame) return;
  if (!IRVManager::Instance()->IsNetworkReachable()) {
    if (auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))) {
      warning->SetData(WarningMessageType::Network_Disconnected);
    }
    return;
  }
  // The new run is laid out while the popup still covers the board, and the fade then uncovers a
  // ready screen.
  run.Init();
  SongPlayManager::Instance()->StopSong();
  SoundManager::Instance()->PlaySFX("qorv_lobby_play");
  FadeOutAndClose(kFadeSeconds);
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::SpeedChallenge);
}

void PopupSpeedChallengeResult::GoToLobby() {
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::SpeedChallenge);
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

void PopupSpeedChallengeResult::ShareResult() {
  const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
  const std::string saved = texts.GetLangValue("Notice_Share_Saved");
  const std::string failed = texts.GetLangValue("Notice_Share_Failed");
  // The callback captures both texts by value and nothing of the popup, so it can run after the
  // popup has closed. A success leaves the saved file's path on the clipboard.
  engine::ShareSheet::ShareScreen(GameDefine::gameName(), "Share", [saved, failed](const engine::ShareSheet::Outcome& outcome) {
    if (!outcome.shared) {
      engine::Log::Warning("share: " + outcome.problem);
      ScreenNotice::Instance()->Show(TextFormat::Format(failed, outcome.problem));
      return;
    }
    engine::Platform::SetClipboard(outcome.file.string());
    ScreenNotice::Instance()->Show(TextFormat::Format(saved, outcome.file.string()));
  });
}

}  // namespace emberglen
