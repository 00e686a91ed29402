#pragma once

#include <nlohmann/json.hpp>

#include "engine/net/InternetReachabilityVerifier.h"

namespace emberglen {

// What the connectivity checker probes, from the shipped settings ("Settings/Connectivity"):
// "probeURL", "expectedStatus", "expectedText", "intervalSeconds", "timeoutSeconds". An empty
// address leaves the judgement to the network interfaces.
struct ConnectivitySettings {
  static constexpr const char* kResource = "Settings/Connectivity";

  static engine::InternetReachabilityVerifier::Options Load();
  // A field that is missing or of the wrong kind keeps its default, as do a time that is not above
  // zero and a status that is no HTTP status; a time past the checker's longest is cut to it.
  static engine::InternetReachabilityVerifier::Options FromJson(const nlohmann::json& settings);
};

}  // namespace emberglen
