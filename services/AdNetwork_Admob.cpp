/*
 * Loads and shows the banner, interstitial and rewarded video through the ads SDK. Init starts the
 * SDK, and its completion handler requests all three, so the show calls find nothing to show
 * before then. SDK events mostly just raise flags; Step, called once the flags have been read,
 * clears them and loads the next advert after one closes. A failed interstitial or video load is
 * retried only by the next show call, which itself still returns false.
 */
#include "services/AdNetwork_Admob.h"

#include <string>

#include "engine/core/Log.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/GameDefine.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/adsdk/AdPosition.h"
#include "services/adsdk/AdSize.h"
#include "services/adsdk/BannerView.h"
#include "services/adsdk/InitializationStatus.h"
#include "services/adsdk/InterstitialAd.h"
#include "services/adsdk/MediationPartner.h"
#include "services/adsdk/MobileAds.h"
#include "services/adsdk/RewardBasedVideoAd.h"

namespace emberglen {
namespace {

// Subscribes `handler` to `event` and returns how to take it off again.
template <typename Event, typename Handler>
std::function<void()> Subscribe(Event& event, Handler handler) {
  // The remover keeps a reference to the event, so it must not be called after the event is gone.
  const int id = event.AddListener(std::move(handler));
  return [&event, id] { event.RemoveListener(id); };
}

}  // namespace

AdNetwork_Admob::~AdNetwork_Admob() {
  // The rewarded video object is a shared instance that can outlive this adapter, and its handlers
  // capture this, so they have to be taken off here.
  for (const auto& remove : removeRewardedHandlers_) remove();
}

void AdNetwork_Admob::Init() {
  adsdk::MobileAds::SetiOSAppPauseOnBackground(true);
  adsdk::MobileAds::Initialize([this, alive = std::weak_ptr<char>(alive_)](const adsdk::InitializationStatus& status) {
    // Initialization may finish after the adapter is destroyed; the weak pointer has then expired
    // and this must not be touched.
    if (!alive.expired()) HandleInitCompleteAction(status);
  });
  adsdk::MediationPartner::Initialize();
}

void AdNetwork_Admob::HandleInitCompleteAction(const adsdk::InitializationStatus& status) {
  // Readiness is only logged. The three requests below go out even when an adapter is not ready.
  for (const auto& [name, adapter] : status.getAdapterStatusMap()) {
    const bool ready = adapter.InitializationState == adsdk::AdapterState::Ready;
    engine::Log::Info("Adapter: " + name + (ready ? " is initialized." : " not ready."));
  }
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

adsdk::AdRequest AdNetwork_Admob::CreateAdRequest() {
  adsdk::AdRequest::Builder builder;
  // Built anew for each load, so a changed age applies from the next request. Without the age
  // popup the rating is T and no child tag is set. With it, age 12 gives the child tag and G, 13
  // to 15 give T, and 16 gives MA.
  if (!PopupOvGoogleFamiliesPolicy::ShowPopup) return builder.AddExtra(kContentRatingExtra, "T").Build();
  const int age = PopupOvGoogleFamiliesPolicy::Age();
  if (age < 13) return builder.TagForChildDirectedTreatment(true).AddExtra(kContentRatingExtra, "G").Build();
  return builder.AddExtra(kContentRatingExtra, age <= 15 ? "T" : "MA").Build();
}

void AdNetwork_Admob::RequestBanner() {
  banner = std::make_shared<adsdk::BannerView>(GameDefine::admobBannerId(), adsdk::AdSize::Banner(),
                                               adsdk::AdPosition::Bottom);
  banner->OnAdOpening.AddListener([this] { isReadyToBannerClicked = true; });
  banner->LoadAd(CreateAdRequest());
  // The lobby shows it.
  banner->Hide();
}

void AdNetwork_Admob::RequestInterstitial() {
  // Each load gets a new object with its own handlers. The close handler only raises a flag and
  // leaves the replacement to Step, so the advert is not replaced from inside its own event.
  interstitial = std::make_shared<adsdk::InterstitialAd>(GameDefine::admobInterstitialId());
  interstitial->OnAdClosed.AddListener([this] { isReadyToInterstitialClose = true; });
  interstitial->OnAdFailedToLoad.AddListener([this](const std::string&) { isReadyToInterstitialLoadFail = true; });
  interstitial->LoadAd(CreateAdRequest());
}

void AdNetwork_Admob::RequestRewardBasedVideo() {
  rewardBasedVideoAd = adsdk::RewardBasedVideoAd::Instance();
  adsdk::RewardBasedVideoAd& video = *rewardBasedVideoAd;
  // Earlier handlers come off first: on the shared instance a second initialization would
  // otherwise leave each event handled twice.
  for (const auto& remove : removeRewardedHandlers_) remove();
  removeRewardedHandlers_ = {
      Subscribe(video.OnAdRewarded, [this](const adsdk::Reward&) { isReadyToReward = true; }),
      Subscribe(video.OnAdClosed, [this] { isReadyToRewardClose = true; }),
      Subscribe(video.OnAdFailedToLoad, [this](const std::string& message) {
        RewardAdsLoadFail = true;
        engine::Log::Info("RewardAd load failed: " + message);
      }),
      Subscribe(video.OnAdLoaded, [] { engine::Log::Info("RewardAd loaded"); }),
      Subscribe(video.OnAdOpening, [] { engine::Log::Info("RewardAd opening"); }),
      Subscribe(video.OnAdStarted, [] { engine::Log::Info("RewardAd started"); }),
      Subscribe(video.OnAdCompleted, [] { engine::Log::Info("RewardAd completed"); }),
      Subscribe(video.OnAdLeavingApplication, [] { engine::Log::Info("RewardAd leaving application"); }),
  };
  LoadRewardBasedVideo();
}

void AdNetwork_Admob::LoadRewardBasedVideo() {
  // Reuses the shared video object, so the handlers stay attached from load to load.
  // RequestRewardBasedVideo must have set the pointer before this runs.
  rewardBasedVideoAd->LoadAd(CreateAdRequest(), GameDefine::admobRewardId());
}

void AdNetwork_Admob::ShowBannerAd() {
  if (banner) banner->Show();
}

void AdNetwork_Admob::HideBannerAd() {
  if (banner) banner->Hide();
}

float AdNetwork_Admob::GetBannerHeight(const DynamicCanvasScaler& canvasScaler) {
  if (!banner) return 0.f;
  // Only y matters: the pixel height goes in as a screen point and comes back in canvas units.
  return canvasScaler.ScreenToCansvasPos({0.f, banner->GetHeightInPixels()}).y;
}

bool AdNetwork_Admob::ShowInterstitial() {
  if (!interstitial) return false;
  if (interstitial->IsLoaded()) return interstitial->Show();
  // A failed load is tried again only now, when an advert is wanted.
  if (isReadyToInterstitialLoadFail.exchange(false)) RequestInterstitial();
  engine::Log::Info("interstitial AD Not Loaded!!");
  return false;
}

bool AdNetwork_Admob::ShowRewardAd() {
  if (rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded()) {
    engine::Log::Info("RewardAd Show!!");
    return rewardBasedVideoAd->Show();
  }
  // Taking the flag down with the retry means that further calls during the new load do not start
  // another one.
  if (rewardBasedVideoAd && RewardAdsLoadFail.exchange(false)) LoadRewardBasedVideo();
  engine::Log::Info("RewardAd Not Loaded!!");
  return false;
}

void AdNetwork_Admob::Step() {
  // The closed video is used up, so the next one is loaded now to be ready for a later request.
  if (isReadyToRewardClose.exchange(false)) LoadRewardBasedVideo();
  // Cleared without further work because the manager has already acted on it this frame; left up,
  // the same video would be counted again in the next one.
  isReadyToReward = false;
  if (isReadyToInterstitialClose.exchange(false)) RequestInterstitial();
  isReadyToBannerClicked = false;
}

}  // namespace emberglen
