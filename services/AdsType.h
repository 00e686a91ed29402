#pragma once

namespace emberglen {

// The kind of advert an impression was for; the names are sent to analytics.
enum class AdsType { Banner = 0, Interstitial = 1, Rewarded = 2, ETC = 3 };

const char* ToString(AdsType adsType);

}  // namespace emberglen
