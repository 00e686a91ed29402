#include "services/adsdk/AdNetworkSettings.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace emberglen::adsdk {
namespace {

template <typename T>
T Number(const nlohmann::json& values, const char* name, T fallback) {
  const auto field = values.find(name);
  return field != values.end() && field->is_number() ? field->get<T>() : fallback;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& values) {
  AdNetworkSettings settings;
  if (!values.is_object()) return settings;
  settings.fillRate = std::clamp(Number(values, "fillRate", settings.fillRate), 0, 100);
  settings.loadSeconds = std::max(0.f, Number(values, "loadSeconds", settings.loadSeconds));
  settings.rewardedSeconds = std::max(0.f, Number(values, "rewardedSeconds", settings.rewardedSeconds));
  settings.interstitialCloseDelay =
      std::max(0.f, Number(values, "interstitialCloseDelay", settings.interstitialCloseDelay));
  settings.interstitialCapSeconds =
      std::max(0.f, Number(values, "interstitialCapSeconds", settings.interstitialCapSeconds));
  if (const auto around = values.find("interstitialCapAroundSceneChange"); around != values.end() && around->is_boolean()) {
    settings.interstitialCapAroundSceneChange = around->get<bool>();
  }
  return settings;
}

AdNetworkSettings AdNetworkSettings::Load() {
  return FromJson(engine::Resources::LoadJson(kResource).value_or(nlohmann::json()));
}

}  // namespace emberglen::adsdk
