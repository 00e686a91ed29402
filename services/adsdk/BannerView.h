#pragma once

#include <string>

#include "services/adsdk/Ad.h"
#include "services/adsdk/AdEvent.h"
#include "services/adsdk/AdPosition.h"
#include "services/adsdk/AdSize.h"

namespace emberglen::adsdk {

// A banner strip of the advert overlay. It shows while it is visible and has an advert; a tap on
// it raises OnAdOpening. Made visible; hide it until the screen that carries it is shown.
class BannerView : public Ad {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  bool isVisible() const { return visible_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;

  // Overlay side: the player tapped the banner.
  void Click();

 protected:
  void OnLoadFinished(bool filled) override;

 private:
  void Attach();

  AdSize size_;
  AdPosition position_;
  bool visible_ = true;
};

}  // namespace emberglen::adsdk
