#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "services/IAdNetwork.h"
#include "services/adsdk/AdRequest.h"

namespace emberglen {

namespace adsdk {
class BannerView;
class InitializationStatus;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace adsdk

// The adapter to the ad network SDK. Nothing exists before Init, and the ad objects only once the
// SDK reports its initialisation, so the player's age (which picks the units and the content
// rating) is settled before the first request. The SDK's handlers run on its thread and only set
// the six flags; the facade reads them on the main thread and Step clears them.
class AdNetwork_Admob : public IAdNetwork {
 public:
  static constexpr const char* kContentRatingExtra = "max_ad_content_rating";

  std::shared_ptr<adsdk::BannerView> banner;
  std::shared_ptr<adsdk::InterstitialAd> interstitial;
  std::shared_ptr<adsdk::RewardBasedVideoAd> rewardBasedVideoAd;
  std::atomic<bool> isReadyToReward{false};
  std::atomic<bool> isReadyToRewardClose{false};
  std::atomic<bool> RewardAdsLoadFail{false};
  std::atomic<bool> isReadyToInterstitialClose{false};
  std::atomic<bool> isReadyToInterstitialLoadFail{false};
  std::atomic<bool> isReadyToBannerClicked{false};

  ~AdNetwork_Admob() override;

  void Init() override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  float GetBannerHeight(const DynamicCanvasScaler& canvasScaler) override;
  bool ShowInterstitial() override;
  bool ShowRewardAd() override;
  bool IsRewardAdClose() override { return isReadyToRewardClose; }
  bool IsRewardAdWatchingComplete() override { return isReadyToReward; }
  bool IsInterstitialWatchingComplete() override { return isReadyToInterstitialClose; }
  bool IsBannerClicked() override { return isReadyToBannerClicked; }
  void Step() override;

  // The content rating by the age gate: "T" when the gate was not required; else "G" with the
  // child-directed tag under 13, "T" from 13 to 15, "MA" from 16.
  static adsdk::AdRequest CreateAdRequest();

 private:
  void HandleInitCompleteAction(const adsdk::InitializationStatus& status);
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void LoadRewardBasedVideo();

  // Expires with the adapter, so an initialisation reported after it is ignored.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  // The handlers on the SDK's shared rewarded-video object, removed with the adapter.
  std::vector<std::function<void()>> removeRewardedHandlers_;
};

}  // namespace emberglen
