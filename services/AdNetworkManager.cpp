#include "services/AdNetworkManager.h"

#include <string>

#include "engine/core/Log.h"

namespace emberglen {

void AdNetworkManager::InitAds() {
  if (adNetwork) adNetwork->Init();
}

void AdNetworkManager::ShowBannerAd() {
  if (adNetwork) adNetwork->ShowBannerAd();
}

void AdNetworkManager::HideBannerAd() {
  if (adNetwork) adNetwork->HideBannerAd();
}

bool AdNetworkManager::ShowInterstitial(InterstitialADPlcacement interstitalPlacement) {
  currentInterstitalPlacement = interstitalPlacement;
  engine::Log::Info(std::string("interstitial requested: ") + ToString(interstitalPlacement));
  if (!adNetwork || !adNetwork->ShowInterstitial()) return false;
  ++showInterstitialCount;
  return true;
}

}  // namespace emberglen
