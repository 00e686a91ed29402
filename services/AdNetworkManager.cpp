/*
 * Passes advert requests to the adapter and turns the results into rewards, counts and analytics
 * events. A show call only starts an advert and stores its placement, and for a rewarded video
 * also the reward and the callback. The outcome is picked up later by Update, which polls the
 * adapter every frame and works from those stored values.
 */
#include "services/AdNetworkManager.h"

#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "frame/BannerScreenPanel.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneType.h"
#include "services/AdNetwork_Admob.h"
#include "services/AppEventManager.h"
#include "song/SongPlayManager.h"

namespace emberglen {

AdNetworkManager::AdNetworkManager() : adNetwork(std::make_unique<AdNetwork_Admob>()) {}

AdNetworkManager::~AdNetworkManager() = default;

void AdNetworkManager::Awake() {
  MonoSingleton::Awake();
  // Previews and panels ask through these providers instead of calling the manager. The
  // subscriptions are members because the lambdas capture this manager.
  listenAdvertGiven_ =
      SongPlayManager::listenAdvert.Provide([this] { return ShowInterstitial(InterstitialADPlcacement::Listen); });
  bannerHeightGiven_ = BannerScreenPanel::bannerHeight.Provide(
      [this](const DynamicCanvasScaler* scaler) { return CalculateBannerHeight(scaler); });
}

void AdNetworkManager::InitAds() {
  if (adNetwork) adNetwork->Init();
}

void AdNetworkManager::ShowBannerAd() {
  if (adNetwork) adNetwork->ShowBannerAd();
  AppEventManager* events = AppEventManager::Instance();
  events->SendAppsFlyerEventAdImpression(AdsType::Banner);
  events->SendAppsFlyerEventBannerImpression();
}

void AdNetworkManager::HideBannerAd() {
  if (adNetwork) adNetwork->HideBannerAd();
}

float AdNetworkManager::CalculateBannerHeight(const DynamicCanvasScaler* canvasScaler) const {
  return adNetwork && canvasScaler ? adNetwork->GetBannerHeight(*canvasScaler) : 0.f;
}

bool AdNetworkManager::ShowInterstitial(InterstitialADPlcacement interstitalPlacement) {
  AppEventManager* events = AppEventManager::Instance();
  // Stored before the show because Update needs it for the exit events, after this call has
  // returned.
  currentInterstitalPlacement = interstitalPlacement;
  engine::Log::Info(std::string("interstitial requested: ") + ToString(interstitalPlacement));
  events->SendAppsFlyerEventInterstitalADReqeust(interstitalPlacement);
  // The request is already reported by now, so a refused show leaves a request event without a
  // count, an impression or a start.
  if (!adNetwork || !adNetwork->ShowInterstitial()) return false;
  ++showInterstitialCount;
  PlayerDataManager::Instance()->AddTotalInterstitialAdCount();
  events->SendAppsFlyerEventAdImpression(AdsType::Interstitial);
  events->SendAppsFlyerEventInterstitalADCompleted(interstitalPlacement);
  events->SendAppeventAdInterstitialWatchingStarted(interstitalPlacement);
  return true;
}

bool AdNetworkManager::ShowRewardAd(std::optional<RewardInfo> reward, AdPlacement placement,
                                    std::function<void()> callback) {
  AppEventManager* events = AppEventManager::Instance();
  rewardCallback = std::move(callback);
  currentRewaredPlacement = placement;
  events->SendAppsFlyerEventRewardADRequest(placement);
  if (!adNetwork || !adNetwork->ShowRewardAd()) {
    // A stale action must not run on a later video's reward.
    rewardCallback = nullptr;
    rewardInfo.reset();
    if (auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))) {
      warning->SetData(WarningMessageType::Ads_Not_Loaded);
    }
    return false;
  }
  // An empty reward is allowed: the finished video then grants nothing and only runs the callback.
  // It is stored only once the video has started, whereas the callback is stored earlier and
  // dropped again on failure.
  rewardInfo = reward;
  events->SendAppsFlyerEventAdImpression(AdsType::Rewarded);
  events->SendAppsFlyerEventRewardADInitiated(placement);
  return true;
}

BannerADPlcacement AdNetworkManager::CurrentBannerPlacement() {
  // Tested before the scenes because the editor is a popup over one of them; otherwise a banner
  // under it would count as Lobby or In_Game.
  if (PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupCustomizeTile) {
    return BannerADPlcacement::Custom;
  }
  if (IsActiveScene(SceneType::Lobby)) return BannerADPlcacement::Lobby;
  if (IsActiveScene(SceneType::Game)) return BannerADPlcacement::In_Game;
  return BannerADPlcacement::ETC;
}

void AdNetworkManager::Update() {
  if (!adNetwork) return;
  AppEventManager* events = AppEventManager::Instance();
  // Read once, since both the close report and the grant below depend on it.
  const bool rewarded = adNetwork->IsRewardAdWatchingComplete();
  if (adNetwork->IsRewardAdClose()) {
    events->SendAppeventAdRewardConversionRate(rewarded ? AppEventManager::ADCompletedSteps::_03Completed
                                                        : AppEventManager::ADCompletedSteps::_02ClickedADWatchingButton,
                                               currentRewaredPlacement);
  }
  if (rewarded) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    events->SendAppsFlyerEventRewardADCompleted(currentRewaredPlacement);
    events->SendAppeventAdRewardWatchingCompleted(currentRewaredPlacement);
    // Must come before AddTotalRewardAdCount below: the first finished video still finds 0 here
    // and sends the event, while the second finds 1.
    if (player->GetTotalRewardAdCount() == 0) events->SendAppeventFirstTimeRewardAd(currentRewaredPlacement);
    // Taken first: the action may ask for the next video.
    const std::optional<RewardInfo> reward = std::exchange(rewardInfo, std::nullopt);
    std::function<void()> callback = std::exchange(rewardCallback, nullptr);
    if (reward) player->GetReward(*reward, EarnedBy::RewardAD);
    player->AddTotalRewardAdCount();
    // Runs after the grant and the count, so the action sees the player's updated data.
    if (callback) callback();
  }
  if (adNetwork->IsInterstitialWatchingComplete()) {
    events->SendAppsFlyerEventInterstitalADExit(currentInterstitalPlacement);
    events->SendAppeventAdInterstitialWatchingCompleted(currentInterstitalPlacement);
  }
  if (adNetwork->IsBannerClicked()) {
    events->SendAppsFlyerEventBannerClicked();
    events->SendAppeventAdBannerClicked(CurrentBannerPlacement());
  }
  // Has to stay last: it clears the adapter's flags, and a query placed after it would miss this
  // frame's events.
  adNetwork->Step();
}

}  // namespace emberglen
