#include "services/adsdk/AdNetworkSettings.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace emberglen::adsdk {
namespace {

// Longer than any advert or wait the network could mean; it also keeps every timer finite.
constexpr double kLongestSeconds = 3600.0;

// A number field within [low, high], clamped; missing, not a number or NaN keeps the fallback.
double Number(const nlohmann::json& values, const char* name, double fallback, double low, double high) {
  const auto field = values.find(name);
  if (field == values.end() || !field->is_number()) return fallback;
  const double value = field->get<double>();
  return value == value ? std::clamp(value, low, high) : fallback;
}

float Seconds(const nlohmann::json& values, const char* name, float fallback) {
  return static_cast<float>(Number(values, name, fallback, 0.0, kLongestSeconds));
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& values) {
  AdNetworkSettings settings;
  if (!values.is_object()) return settings;
  settings.fillRate = static_cast<int>(Number(values, "fillRate", settings.fillRate, 0.0, 100.0));
  settings.loadSeconds = Seconds(values, "loadSeconds", settings.loadSeconds);
  settings.rewardedSeconds = Seconds(values, "rewardedSeconds", settings.rewardedSeconds);
  settings.interstitialCloseDelay = Seconds(values, "interstitialCloseDelay", settings.interstitialCloseDelay);
  settings.interstitialCapSeconds = Seconds(values, "interstitialCapSeconds", settings.interstitialCapSeconds);
  if (const auto around = values.find("interstitialCapAroundSceneChange"); around != values.end() && around->is_boolean()) {
    settings.interstitialCapAroundSceneChange = around->get<bool>();
  }
  return settings;
}

AdNetworkSettings AdNetworkSettings::Load() {
  return FromJson(engine::Resources::LoadJson(kResource).value_or(nlohmann::json()));
}

}  // namespace emberglen::adsdk
