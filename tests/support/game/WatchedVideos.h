#pragma once

#include "services/IAdNetwork.h"

namespace emberglen::testing {

// An ad network whose rewarded videos are there unless emptied and are watched to their end a
// frame after they start. Interstitials are counted, and shown only when filled.
class WatchedVideos : public IAdNetwork {
 public:
  void Init() override {}
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  float GetBannerHeight(const DynamicCanvasScaler&) override { return bannerHeight; }
  bool ShowInterstitial() override {
    ++interstitials;
    return interstitialsFilled;
  }
  bool ShowRewardAd() override {
    if (!filled) return false;
    ++shown;
    watching_ = true;
    return true;
  }
  bool IsRewardAdClose() override { return watching_; }
  bool IsRewardAdWatchingComplete() override { return watching_; }
  void Step() override { watching_ = false; }

  bool filled = true;
  bool interstitialsFilled = false;
  float bannerHeight = 0.f;
  int interstitials = 0;
  int shown = 0;

 private:
  bool watching_ = false;
};

}  // namespace emberglen::testing
