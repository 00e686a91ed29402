#pragma once

#include <memory>
#include <string>

#include "services/adsdk/Ad.h"
#include "services/adsdk/AdEvent.h"
#include "services/adsdk/Reward.h"

namespace emberglen::adsdk {

// The network's one rewarded-video object ("RewardedAd" on the overlay). The video plays for the
// rewarded length under a progress bar and can be closed at any time. Closed before its end it
// raises only OnAdClosed; closed after it, OnAdRewarded and then OnAdClosed, together, as a game
// paused under a phone's video hears them when it resumes.
class RewardBasedVideoAd : public Ad {
 public:
  // The network's instance, made on first use.
  static std::shared_ptr<RewardBasedVideoAd> Instance();

  // Use Instance(); public for std::make_shared.
  RewardBasedVideoAd() : Ad("") {}

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<const Reward&> OnAdRewarded;
  AdEvent<> OnAdClosed;
  // The video played to its end.
  AdEvent<> OnAdCompleted;
  // The game went to the background while the video was on screen.
  AdEvent<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  // False, showing nothing, without a loaded advert or while another advert covers the screen.
  bool Show();

 protected:
  void OnLoadFinished(bool filled) override;
};

}  // namespace emberglen::adsdk
