/*
 * Keeps a banner's visibility, size and events. LoadAd and Show both make this view the one the
 * overlay follows, and the panel then reads its state; Hide only clears the flag the panel looks
 * at.
 */
#include "services/adsdk/BannerView.h"

#include <memory>

#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : Ad(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::Attach() {
  // shared_from_this needs a shared_ptr to own the view already, so LoadAd and Show must not be
  // called on one held by value.
  MobileAds::Overlay().SetBanner(std::static_pointer_cast<BannerView>(shared_from_this()));
}

void BannerView::LoadAd(const AdRequest& request) {
  Attach();
  StartLoad(request);
}

void BannerView::Show() {
  visible_ = true;
  Attach();
}

void BannerView::Hide() { visible_ = false; }

float BannerView::GetHeightInPixels() const { return static_cast<float>(size_.height) * MobileAds::PixelsPerPoint(); }

float BannerView::GetWidthInPixels() const { return static_cast<float>(size_.width) * MobileAds::PixelsPerPoint(); }

void BannerView::Click() {
  PostEvent([this] { OnAdOpening.Invoke(); });
}

void BannerView::OnLoadFinished(bool filled) {
  if (filled) OnAdLoaded.Invoke();
  else OnAdFailedToLoad.Invoke(MobileAds::kNoFill);
}

}  // namespace emberglen::adsdk
