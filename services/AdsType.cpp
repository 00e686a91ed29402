/*
 * Turns an advert kind into the text the ad impression event carries, with "ETC" for any unlisted
 * value.
 */
#include "services/AdsType.h"

namespace emberglen {

const char* ToString(AdsType adsType) {
  switch (adsType) {
    case AdsType::Banner: return "Banner";
    case AdsType::Interstitial: return "Interstitial";
    case AdsType::Rewarded: return "Rewarded";
    case AdsType::ETC: return "ETC";
  }
  return "ETC";
}

}  // namespace emberglen
