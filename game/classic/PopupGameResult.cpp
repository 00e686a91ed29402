/*
 * Fills the result popup from the ended run, credits the tier's jewels and carries out the ways
 * on. SetData reads the run from GameManager and the player's records from PlayerDataManager, and
 * leaves the jewel total in runJewel_, which the advert request and its callback use afterwards.
 * SetData also pays and stores, so it must run once per opening: a second call would credit the
 * reward again. ExitGameScene and RestartGame both stop the song and share the rule for when an
 * interstitial is shown.
 */
#include "game/classic/PopupGameResult.h"

#include <optional>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PlayBonusSlider.h"
#include "game/common/EffectManager.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/Song.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kScreenCentre{0.5f, 0.5f};
constexpr int kInterstitialEveryPlays = 3;

// Takes the count only to show it; SetData credits the tier's reward separately, through
// GetReward.
void PlayJewelFlight(int count) {
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, count, kScreenCentre,
                                        UIManager::Instance()->GetJewelViewportPos());
}

// The star chime grows with the tier; crowns have their own.
const char* TierSound(int tier) {
  static const char* const kStars[] = {"qorv_result_popup_star_01", "qorv_result_popup_star_02",
                                       "qorv_result_popup_star_03"};
  static const char* const kCrowns[] = {"qorv_result_popup_pink_star_01", "qorv_result_popup_pink_star_02",
                                        "qorv_result_popup_pink_star_03"};
  // Tiers count from 1 and the arrays from 0: tier 5 gives kCrowns[1] and tier 2 gives kStars[1].
  // Tier 0 or anything above 6 gives null, and SetData then plays no chime.
  if (tier >= 4 && tier <= 6) return kCrowns[tier - 4];
  if (tier >= 1 && tier <= 3) return kStars[tier - 1];
  return nullptr;
}

// A catalogue song by its number and localised title; a chart played from a file is in no catalogue,
// so its own header names it (its file name when the header has none).
std::string ShownSongName(SongData* song, const LocalizingStringManager& texts) {
  if (song && !song->chartFile.empty()) {
    const auto chart = song->GetSong();
    return chart && !chart->name.empty() ? chart->name : song->chartFile.stem().string();
  }
  // Ids start at 0 but are shown from 1, so id 0 reads "1. " before its title. Without a song the
  // id is -1 and the number shown is 0.
  const int songId = song ? song->id : -1;
  return TextFormat::Format("{0}. ", songId + 1) + texts.GetSongName(songId);
}

}  // namespace

void PopupGameResult::Awake() {
  Popup::Awake();
  RT = &gameObject().transform();
  canvas = gameObject().GetComponent<engine::CanvasGroup>();
}

// Each widget pointer is checked before use, so a template may leave any of them out; the credit,
// the best score and the review prompt don't depend on them.
void PopupGameResult::SetData() {
  GameManager* game = GameManager::Instance();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const std::shared_ptr<SongData>& song = GameManager::currentSong;
  const int songId = song ? song->id : -1;

  const int point = player->GetPlayBonusPoint();
  if (playBonusSlider) {
    // The total is expected to include this run's point already. With a total of 4 after a run
    // that reached a tier, the meter is first put at 3 and then taken to 4, so the gain can be
    // seen; a run at tier 0 just shows the total.
    if (game->currentTier > 0) {
      playBonusSlider->SetData(point - 1, false);
      playBonusSlider->SetData(point, true);
    } else {
      playBonusSlider->SetData(point, false);
    }
  }
  if (tierUI) tierUI->ShowTier(game->currentTier, true);
  if (textSongName) texts->SetTextString(textSongName, ShownSongName(song.get(), *texts));
  if (textScore) texts->SetTextString(textScore, std::to_string(game->currentScore));
  // Set without notifying, because onValueChanged leads to ToggleLikeCurrentSong, which would play
  // the click and write the favourite again.
  if (likeToggle) likeToggle->SetIsOnWithoutNotify(player->IsFavoriteSong(songId));
  // Must be asked before SetBestScore below: once this score is stored, the comparison would be
  // against itself.
  if (newBestTag) newBestTag->SetActive(player->IsBestScore(songId, game->currentScore));
  player->SetBestScore(songId, game->currentScore);

  const int reward = game->GetRewardJewelCount();
  const int collected = game->collectedJewel;
  if (reward > 0) {
    player->GetReward(RewardInfo{RewardType::Jewel, reward, -1}, EarnedBy::GameReward);
    PlayJewelFlight(reward);
  }
  if (const char* sound = TierSound(game->currentTier)) SoundManager::Instance()->PlaySFX(sound);

  // Only the tier's reward is credited in this method; the collected jewels just join the total.
  // With a reward of 20 and 7 collected, 20 are credited, the panel shows +27 and the advert
  // offers 27 more.
  runJewel_ = reward + collected;
  if (collectedJewelPanel) collectedJewelPanel->SetActive(true);
  if (textCollectedJewel) texts->SetTextString(textCollectedJewel, TextFormat::Format("+{0}", runJewel_));
  if (jewelRewardAdButton) {
    // A run without jewels has nothing to double, so the button is hidden and no prompt is
    // reported for an offer the player never saw.
    const bool offered = runJewel_ > 0;
    if (offered) AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::Result_Jewel);
    if (textrewardADJewel) texts->SetTextString(textrewardADJewel, TextFormat::Format("+{0}", runJewel_));
    jewelRewardAdButton->gameObject().SetActive(offered);
  }

  if (lobbySongButton.button) {
    const auto recommended = player->GetRecommendedSongList();
    lobbySongButton.button->SetActive(!recommended.empty());
    // Only the first recommendation is used. The emptiness check is needed because front() on an
    // empty list is undefined, and a builder that sets the button must set showSong as well.
    if (!recommended.empty()) lobbySongButton.showSong(recommended.front());
  }
  const GameManager* run = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
  const std::optional<ModeType> runMode =
      run && run->currentMode ? std::optional(run->currentMode->type) : std::nullopt;
  // The prompt lies over this popup and can close itself at once in its own OnPopupShow, after a
  // weak run or when the player has already accepted.
  if (UIManager::Instance()->CanShowReviewPopup(runMode, run ? run->currentTier : 0)) {
    PopupManager::Instance()->Open(PopupType::PopupGoToReview);
  }
}

void PopupGameResult::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, false); }

void PopupGameResult::PlayOpenAnimation() {
  // Comes before the canvas check so that the start of the opening is signalled even when there is
  // no group to fade.
  OnOpenAnimationStart();
  if (!canvas) return;
  canvas->alpha = 0.f;
  // The link ties the fade to this popup, so it doesn't go on writing to a canvas group that was
  // destroyed with it.
  engine::DOFade(*canvas, 1.f, kFadeDuration).SetLink(*this);
}

// The back key is the same as the lobby button; it never just uncovers the finished run.
void PopupGameResult::OnBackButtonPress() { ExitGameScene(); }

void PopupGameResult::ToggleLikeCurrentSong(bool isOn) {
  const std::shared_ptr<SongData>& song = GameManager::currentSong;
  if (!song) return;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (isOn) {
    player->AddFavoriteSong(song->id);
  } else {
    player->RemoveFavoriteSong(song->id);
  }
}

void PopupGameResult::ExitGameScene() {
  SongPlayManager::Instance()->StopSong();
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(AppEventManager::InitialLaunchFunnelSteps::_07BackToLobby,
                                                               "N/A");
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
  // Holds for plays 3, 6, 9 and so on of the session. The scene load is requested first, so the
  // way to the lobby doesn't depend on the advert.
  if (PlayerDataManager::Instance()->sessionPlayCount % kInterstitialEveryPlays == 0) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::ResultToLobby);
  }
}

void PopupGameResult::RestartGame() {
  GameManager* game = GameManager::Instance();
  // Init may only reset a run that has ended; otherwise the tap does nothing and the popup stays
  // open.
  if (!game->isEndGame) return;
  game->Init();
  SongPlayManager::Instance()->StopSong();
  SoundManager::Instance()->PlaySFX("qorv_lobby_play");
  FadeOutAndClose(kFadeDuration);
  AppEventManager::gameStartPlacement = GameStartPlacement::Retry;
  if (PlayerDataManager::Instance()->sessionPlayCount % kInterstitialEveryPlays == 0) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::Retry);
  }
}

// The reward travels with the advert request, and the callback only brings the display up to date.
void PopupGameResult::RewardAdBonusJewel() {
  AdNetworkManager::Instance()->ShowRewardAd(RewardInfo{RewardType::Jewel, runJewel_, -1}, AdPlacement::Result_Jewel,
                                             [this] { RewardAdCallback(); });
}

void PopupGameResult::RewardAdCallback() {
  if (jewelRewardAdButton) jewelRewardAdButton->gameObject().SetActive(false);
  if (textCollectedJewel) {
    // The total now counts the run's jewels twice, so 27 becomes +54, while the flight below shows
    // just the 27 added. runJewel_ itself stays as it was.
    LocalizingStringManager::Instance()->SetTextString(textCollectedJewel, TextFormat::Format("+{0}", 2 * runJewel_));
  }
  PlayJewelFlight(runJewel_);
}

}  // namespace emberglen
