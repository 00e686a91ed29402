/*
 * Reads an edition's JSON resource once, at construction, and answers lookups by name from that
 * copy. Problems are logged and yield empty text, so callers must handle an empty identifier.
 */
#include "frame/EditionSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {

EditionSettings::EditionSettings(std::string_view edition)
    : edition_(edition),
      values_(engine::Resources::LoadJson(std::string(kFolder) + std::string(edition)).value_or(nlohmann::json())) {
  if (!values_.is_object()) {
    engine::Log::Warning("edition settings " + edition_ + ": not an object; every identifier is empty");
    values_ = nlohmann::json::object();
  }
}

EditionSettings EditionSettings::FromJson(std::string_view edition, nlohmann::json values) {
  EditionSettings settings;
  settings.edition_ = edition;
  // Stored without the constructor's object check; a non-object still reads as empty, since find
  // on it returns end().
  settings.values_ = std::move(values);
  return settings;
}

std::string EditionSettings::Get(const char* name) const {
  const auto value = values_.find(name);
  if (value != values_.end() && value->is_string()) return value->get<std::string>();
  engine::Log::Warning("edition settings " + edition_ + ": no text for " + name);
  return {};
}

}  // namespace emberglen
