#pragma once

namespace emberglen {

// The adapter between the ad facade and one ad network's SDK.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual void Init() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  // True when an interstitial was shown.
  virtual bool ShowInterstitial() = 0;
};

}  // namespace emberglen
