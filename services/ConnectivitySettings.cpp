/*
 * Builds the connectivity checker's options from a JSON resource. Load fetches the resource and
 * hands it to FromJson, which starts from the default options and overwrites a field only when its
 * value passes the checks. Both times go through ReadSeconds with the checker's own upper limits.
 */
#include "services/ConnectivitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

// A time above zero, cut to `longest` with a warning: a day-long wait is a slip in the file.
void ReadSeconds(const nlohmann::json& settings, const char* name, double longest, float& seconds) {
  const auto field = settings.find(name);
  if (field == settings.end() || !field->is_number()) return;
  const double value = field->get<double>();
  // Negated so that NaN is refused along with zero and negative times; `seconds` then keeps its
  // default.
  if (!(value > 0.0)) return;
  if (value > longest) {
    engine::Log::Warning(std::string(ConnectivitySettings::kResource) + ": \"" + name + "\" is " +
                         std::to_string(value) + " s, cut to " + std::to_string(longest) + " s");
  }
  seconds = static_cast<float>(std::min(value, longest));
}

}  // namespace

engine::InternetReachabilityVerifier::Options ConnectivitySettings::FromJson(const nlohmann::json& settings) {
  engine::InternetReachabilityVerifier::Options options;
  if (!settings.is_object()) return options;
  if (const auto url = settings.find("probeURL"); url != settings.end() && url->is_string()) {
    options.probeURL = url->get<std::string>();
  }
  // The range is tested as long long before narrowing to int, so 4294967496 is refused instead of
  // wrapping to 200.
  if (const auto status = settings.find("expectedStatus"); status != settings.end() && status->is_number_integer() &&
                                                   status->get<long long>() >= 100 && status->get<long long>() <= 599) {
    options.expectedStatus = status->get<int>();
  }
  if (const auto text = settings.find("expectedText"); text != settings.end() && text->is_string()) {
    options.expectedBody = text->get<std::string>();
  }
  using Verifier = engine::InternetReachabilityVerifier;
  ReadSeconds(settings, "intervalSeconds", Verifier::kMaxIntervalSeconds, options.intervalSeconds);
  ReadSeconds(settings, "timeoutSeconds", Verifier::kMaxTimeoutSeconds, options.timeoutSeconds);
  return options;
}

engine::InternetReachabilityVerifier::Options ConnectivitySettings::Load() {
  // When no JSON is loaded, a null value is passed instead; it is no object, so the defaults come
  // back.
  return FromJson(engine::Resources::LoadJson(kResource).value_or(nlohmann::json()));
}

}  // namespace emberglen
