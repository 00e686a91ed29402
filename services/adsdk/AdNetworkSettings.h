#pragma once

#include <nlohmann/json.hpp>

namespace emberglen::adsdk {

// How the local ad network behaves, shipped as "Settings/AdNetwork". Tests change the values in
// MobileAds::settings() before a load; a load takes the values of the moment it starts.
struct AdNetworkSettings {
  static constexpr const char* kResource = "Settings/AdNetwork";

  // Percent of loads that get an advert (0 to 100).
  int fillRate = 100;
  // Game seconds (unscaled) from a load request to its loaded or failed event.
  float loadSeconds = 0.5f;
  // Length of a rewarded video: the reward is earned once it has played this long.
  float rewardedSeconds = 5.f;
  // An interstitial can be closed only after this long.
  float interstitialCloseDelay = 2.f;
  // The frequency cap on interstitials: none within this many seconds of the last one shown...
  float interstitialCapSeconds = 90.f;
  // ...and none in the scene right after the one the last was shown in (the result's advert and
  // the lobby's on one way back).
  bool interstitialCapAroundSceneChange = true;

  // The shipped settings; defaults for a missing file or field.
  static AdNetworkSettings Load();
  // Fields that are missing or not numbers keep their defaults; values are clamped to sense (times
  // to an hour at most).
  static AdNetworkSettings FromJson(const nlohmann::json& values);
};

}  // namespace emberglen::adsdk
