#pragma once

namespace emberglen {

class DynamicCanvasScaler;

// The adapter between the ad facade and one ad network's SDK. The SDK's events arrive on its own
// threads and only raise flags, which the facade reads once per frame and then lets the adapter
// step. The flag reads default to "nothing happened", so a stand-in adapter only overrides what it
// has.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual void Init() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  // The banner's height in canvas units of that canvas; 0 while no banner exists.
  virtual float GetBannerHeight(const DynamicCanvasScaler& /*canvasScaler*/) { return 0.f; }
  // True when an interstitial was shown.
  virtual bool ShowInterstitial() = 0;
  // True when a rewarded video was shown.
  virtual bool ShowRewardAd() { return false; }
  // The video was closed, watched to its end or not.
  virtual bool IsRewardAdClose() { return false; }
  // The video earned its reward.
  virtual bool IsRewardAdWatchingComplete() { return false; }
  // An interstitial was closed.
  virtual bool IsInterstitialWatchingComplete() { return false; }
  // The banner was tapped.
  virtual bool IsBannerClicked() { return false; }
  // After the facade's poll: flags that were acted on are cleared and the next adverts load.
  virtual void Step() {}
};

}  // namespace emberglen
