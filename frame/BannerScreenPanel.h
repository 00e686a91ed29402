#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Provider.h"

namespace emberglen {

class DynamicCanvasScaler;

// Keeps a panel clear of the advert banner: on its first run its bottom edge rises by the banner's
// height in units of its canvas.
class BannerScreenPanel : public engine::Behaviour {
 public:
  // The banner's height in canvas units of the scaler's canvas; given by the ad manager, none
  // without it.
  static inline engine::Provider<float(const DynamicCanvasScaler*)> bannerHeight;

  DynamicCanvasScaler* canvsScaler = nullptr;

 protected:
  void Start() override;
  // The scaler whose canvas the banner height is measured in.
  virtual const DynamicCanvasScaler* Scaler() const { return canvsScaler; }
};

// A banner-safe panel inside a popup, measured on the popup canvas.
class BannerScreenPanel_Popup : public BannerScreenPanel {
 protected:
  const DynamicCanvasScaler* Scaler() const override;
};

}  // namespace emberglen
