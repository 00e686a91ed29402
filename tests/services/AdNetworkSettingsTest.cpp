#include "services/adsdk/AdNetworkSettings.h"

#include <gtest/gtest.h>

namespace emberglen::adsdk {
namespace {

// Values from an edited file reach the network's timers: each is kept to sense, never cast
// from a number out of its type's range.
TEST(AdNetworkSettings, ValuesBeyondSenseAreClampedAndOthersKeepTheirDefaults) {
  const AdNetworkSettings defaults;
  const AdNetworkSettings huge = AdNetworkSettings::FromJson(nlohmann::json::parse(
      R"({"fillRate": 1e300, "loadSeconds": 1e10, "rewardedSeconds": -4, "interstitialCloseDelay": "2",
          "interstitialCapSeconds": 18446744073709551615})"));
  EXPECT_EQ(huge.fillRate, 100);
  EXPECT_FLOAT_EQ(huge.loadSeconds, 3600.f);
  EXPECT_FLOAT_EQ(huge.rewardedSeconds, 0.f);
  EXPECT_FLOAT_EQ(huge.interstitialCloseDelay, defaults.interstitialCloseDelay);
  EXPECT_FLOAT_EQ(huge.interstitialCapSeconds, 3600.f);

  const AdNetworkSettings low = AdNetworkSettings::FromJson(nlohmann::json::parse(R"({"fillRate": -1e300})"));
  EXPECT_EQ(low.fillRate, 0);
  EXPECT_EQ(AdNetworkSettings::FromJson(nlohmann::json::parse(R"({"fillRate": 42.9})")).fillRate, 42);
}

}  // namespace
}  // namespace emberglen::adsdk
