#include "services/ConnectivitySettings.h"

#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

void ReadSeconds(const nlohmann::json& settings, const char* name, float& seconds) {
  const auto field = settings.find(name);
  if (field != settings.end() && field->is_number() && field->get<double>() > 0.0) seconds = field->get<float>();
}

}  // namespace

engine::InternetReachabilityVerifier::Options ConnectivitySettings::FromJson(const nlohmann::json& settings) {
  engine::InternetReachabilityVerifier::Options options;
  if (!settings.is_object()) return options;
  if (const auto url = settings.find("probeURL"); url != settings.end() && url->is_string()) {
    options.probeURL = url->get<std::string>();
  }
  if (const auto status = settings.find("expectedStatus"); status != settings.end() && status->is_number_integer()) {
    options.expectedStatus = status->get<int>();
  }
  if (const auto text = settings.find("expectedText"); text != settings.end() && text->is_string()) {
    options.expectedBody = text->get<std::string>();
  }
  ReadSeconds(settings, "intervalSeconds", options.intervalSeconds);
  ReadSeconds(settings, "timeoutSeconds", options.timeoutSeconds);
  return options;
}

engine::InternetReachabilityVerifier::Options ConnectivitySettings::Load() {
  return FromJson(engine::Resources::LoadJson(kResource).value_or(nlohmann::json()));
}

}  // namespace emberglen
