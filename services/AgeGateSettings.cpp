/*
 * Builds the age gate's settings from two sources: the shipped JSON resource fills the addresses
 * and the studio code, and the game's definitions supply the project number.
 */
#include "services/AgeGateSettings.h"

#include "engine/resources/Resources.h"
#include "frame/GameDefine.h"

namespace emberglen {
namespace {

std::string TextField(const nlohmann::json& settings, const char* name) {
  const auto field = settings.find(name);
  return field != settings.end() && field->is_string() ? field->get<std::string>() : std::string();
}

}  // namespace

AgeGateSettings AgeGateSettings::FromJson(const nlohmann::json& settings) {
  AgeGateSettings loaded;
  if (!settings.is_object()) return loaded;
  loaded.serverURL = TextField(settings, "ageGateURL");
  loaded.studioID = TextField(settings, "studioID");
  loaded.privacyPolicyURL = TextField(settings, "privacyPolicyURL");
  loaded.termsOfServiceURL = TextField(settings, "termsOfServiceURL");
  return loaded;
}

AgeGateSettings AgeGateSettings::Load() {
  // A resource that yields no value becomes a null JSON value, which FromJson answers with empty
  // fields.
  AgeGateSettings loaded = FromJson(engine::Resources::LoadJson(kResource).value_or(nlohmann::json()));
  // FromJson never fills this field, so it is set here, whether or not the resource was there.
  loaded.projectID = GameDefine::familyPolicyProjectID();
  return loaded;
}

}  // namespace emberglen
