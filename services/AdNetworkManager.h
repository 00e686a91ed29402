#pragma once

#include <memory>

#include "frame/MonoSingleton.h"
#include "services/IAdNetwork.h"
#include "services/InterstitialADPlcacement.h"

namespace emberglen {

// The one facade every advert goes through. Without an ad network (desktop builds, tests that do
// not give one) nothing is shown and callers carry on.
class AdNetworkManager : public MonoSingleton<AdNetworkManager> {
 public:
  std::unique_ptr<IAdNetwork> adNetwork;
  int showInterstitialCount = 0;
  InterstitialADPlcacement currentInterstitalPlacement = InterstitialADPlcacement::Result;

  void InitAds();
  void ShowBannerAd();
  void HideBannerAd();
  // The caller's flow continues either way; nothing waits for the advert to close.
  bool ShowInterstitial(InterstitialADPlcacement interstitalPlacement);
};

}  // namespace emberglen
