#pragma once

namespace emberglen::adsdk {

// An advert's size in points; MobileAds::PixelsPerPoint turns points into window pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
};

}  // namespace emberglen::adsdk
