#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "data/RewardInfo.h"
#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"
#include "services/AdPlacement.h"
#include "services/BannerADPlcacement.h"
#include "services/IAdNetwork.h"
#include "services/InterstitialADPlcacement.h"

namespace emberglen {

class DynamicCanvasScaler;

// The one facade every advert goes through, to the ad network adapter made with it (tests may put
// another in its place). Until InitAds no advert is ever ready: interstitials are skipped and a
// rewarded request shows the not-loaded warning.
class AdNetworkManager : public engine::MonoSingleton<AdNetworkManager> {
 public:
  AdNetworkManager();
  ~AdNetworkManager() override;

  std::unique_ptr<IAdNetwork> adNetwork;
  int showInterstitialCount = 0;
  int dailyRewardJewelCount = 20;
  AdPlacement currentRewaredPlacement = AdPlacement::ETC;
  InterstitialADPlcacement currentInterstitalPlacement = InterstitialADPlcacement::Result;
  // What the current rewarded video grants and runs once it is watched to its end.
  std::optional<RewardInfo> rewardInfo;
  std::function<void()> rewardCallback;

  void InitAds();
  void ShowBannerAd();
  void HideBannerAd();
  // The banner's height in canvas units of the scaler's canvas; 0 without an ad network or banner.
  float CalculateBannerHeight(const DynamicCanvasScaler* canvasScaler) const;
  // Reports the request; when one is shown, counts it and reports its impression and start. The
  // caller's flow continues either way; nothing waits for the advert to close.
  bool ShowInterstitial(InterstitialADPlcacement interstitalPlacement);
  // True when a video started. The reward (granted as EarnedBy::RewardAD) and then `callback` come
  // from the per-frame poll, only for a video watched to its end. With no video ready the
  // Ads_Not_Loaded warning opens and nothing else happens.
  bool ShowRewardAd(std::optional<RewardInfo> reward, AdPlacement placement, std::function<void()> callback);
  int GetDailyRewardJewelCount() const { return dailyRewardJewelCount; }
  // Where the banner is: the tile editor on top, else the lobby, a classic run or elsewhere.
  static BannerADPlcacement CurrentBannerPlacement();

 protected:
  // Gives the song previews their listen advert and the banner-safe panels the banner's height.
  void Awake() override;
  // The poll of the adapter's flags: each is acted on in exactly one frame, then the adapter steps.
  void Update() override;

 private:
  engine::Subscription listenAdvertGiven_;
  engine::Subscription bannerHeightGiven_;
};

}  // namespace emberglen
