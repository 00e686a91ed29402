#pragma once

#include <string>

#include "services/adsdk/Ad.h"
#include "services/adsdk/AdEvent.h"

namespace emberglen::adsdk {

// A full-screen advert ("InterstitialAd" on the overlay) that the player can close once the
// network's close delay has passed. One load shows once.
class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(std::string adUnitId) : Ad(std::move(adUnitId)) {}

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  void LoadAd(const AdRequest& request) { StartLoad(request); }
  // False, showing nothing, without a loaded advert or while another advert covers the screen.
  bool Show();

 protected:
  void OnLoadFinished(bool filled) override;
};

}  // namespace emberglen::adsdk
