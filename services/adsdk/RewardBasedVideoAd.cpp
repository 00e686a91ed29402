/*
 * Loads and shows the network's rewarded video and turns the overlay's main-thread callbacks into
 * ad events sent through PostEvent; a show that is refused keeps its fill.
 */
#include "services/adsdk/RewardBasedVideoAd.h"

#include "engine/core/Log.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() { return MobileAds::RewardedVideo(); }

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  adUnitId_ = adUnitId;
  StartLoad(request);
}

bool RewardBasedVideoAd::Show() {
  if (!IsLoaded()) {
    engine::Log::Info("adsdk: rewarded video shown before it loaded");
    return false;
  }
  // Weak, so callbacks the overlay still holds neither keep the ad alive nor raise events once it
  // is gone.
  const std::weak_ptr<Ad> weak = shared_from_this();
  // Each runs on the main thread and hands its events to the worker.
  const auto relay = [weak](std::function<void(RewardBasedVideoAd&)> raise) {
    if (const auto self = std::static_pointer_cast<RewardBasedVideoAd>(weak.lock())) {
      self->PostEvent([raw = self.get(), raise = std::move(raise)] { raise(*raw); });
    }
  };
  AdOverlay::RewardedCallbacks callbacks;
  callbacks.completed = [relay] { relay([](RewardBasedVideoAd& ad) { ad.OnAdCompleted.Invoke(); }); };
  callbacks.closed = [relay](bool watched) {
    // One posted event raises both, so the reward comes before the close with no other posted
    // event in between.
    relay([watched](RewardBasedVideoAd& ad) {
      if (watched) ad.OnAdRewarded.Invoke(Reward{});
      ad.OnAdClosed.Invoke();
    });
  };
  callbacks.leaving = [relay] { relay([](RewardBasedVideoAd& ad) { ad.OnAdLeavingApplication.Invoke(); }); };
  if (!MobileAds::Overlay().ShowRewarded(creative(), MobileAds::settings().rewardedSeconds, std::move(callbacks))) {
    return false;
  }
  // Only now, with the video on screen, is the load used up; another show needs a new LoadAd.
  ConsumeFill();
  PostEvent([this] {
    OnAdOpening.Invoke();
    OnAdStarted.Invoke();
  });
  return true;
}

void RewardBasedVideoAd::OnLoadFinished(bool filled) {
  if (filled) OnAdLoaded.Invoke();
  else OnAdFailedToLoad.Invoke(MobileAds::kNoFill);
}

}  // namespace emberglen::adsdk
