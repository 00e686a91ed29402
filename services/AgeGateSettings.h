#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace emberglen {

// Where the age gate asks and what it sends: the maker's endpoint, the studio code and the policy
// pages are shipped settings ("Settings/AgeGate"); the project number is the edition's. An empty
// endpoint means no server, which the gate treats as not requiring it.
struct AgeGateSettings {
  std::string serverURL;
  std::string studioID;
  std::string projectID;
  std::string privacyPolicyURL;
  std::string termsOfServiceURL;

  static constexpr const char* kResource = "Settings/AgeGate";

  static AgeGateSettings Load();
  // The shipped fields of `settings`; a field that is missing or not text stays empty.
  static AgeGateSettings FromJson(const nlohmann::json& settings);
};

}  // namespace emberglen
