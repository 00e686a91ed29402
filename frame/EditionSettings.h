#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace emberglen {

// The identifiers an edition uses to reach outside services (store, push, analytics, ads, the
// webhook, the age gate), shipped as the resource "Editions/<edition>" so that a build changes them
// without touching code.
class EditionSettings {
 public:
  static constexpr const char* kFolder = "Editions/";

  // A missing or unreadable file leaves every value empty (logged once).
  explicit EditionSettings(std::string_view edition);
  // Settings given directly (tests).
  static EditionSettings FromJson(std::string_view edition, nlohmann::json values);

  // The text under `name`; empty, with a log line, when the file lacks it or it is not text.
  std::string Get(const char* name) const;

 private:
  EditionSettings() = default;

  std::string edition_;
  nlohmann::json values_;
};

}  // namespace emberglen
