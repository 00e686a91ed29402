/*
 * Puts a loaded full-screen advert on the overlay and raises its events; a show refused by the
 * load check, the cap or the overlay returns before the fill is spent or the cap's clock restarts.
 */
#include "services/adsdk/InterstitialAd.h"

#include <memory>

#include "engine/core/Log.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

bool InterstitialAd::Show() {
  if (!IsLoaded()) {
    engine::Log::Info("adsdk: interstitial shown before it loaded");
    return false;
  }
  // The loaded advert waits for a show the cap allows.
  if (MobileAds::InterstitialCapped()) {
    engine::Log::Info("adsdk: interstitial held back by the frequency cap");
    return false;
  }
  // Holds the ad weakly, so closing the overlay after the ad is gone raises nothing.
  const auto closed = [weak = std::weak_ptr<Ad>(shared_from_this())] {
    if (const auto self = std::static_pointer_cast<InterstitialAd>(weak.lock())) {
      self->PostEvent([raw = self.get()] { raw->OnAdClosed.Invoke(); });
    }
  };
  const float closeDelay = MobileAds::settings().interstitialCloseDelay;
  if (!MobileAds::Overlay().ShowInterstitial(creative(), closeDelay, closed)) return false;
  MobileAds::InterstitialShown();
  ConsumeFill();
  PostEvent([this] { OnAdOpening.Invoke(); });
  return true;
}

void InterstitialAd::OnLoadFinished(bool filled) {
  if (filled) OnAdLoaded.Invoke();
  else OnAdFailedToLoad.Invoke(MobileAds::kNoFill);
}

}  // namespace emberglen::adsdk
