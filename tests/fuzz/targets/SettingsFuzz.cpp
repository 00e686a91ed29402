// Every settings file's reader over the same document, as each would load it.
#include "data/GlobalSetting.h"
#include "engine/resources/GuardedJson.h"
#include "frame/EditionSettings.h"
#include "services/AgeGateSettings.h"
#include "services/ConnectivitySettings.h"
#include "services/adsdk/AdNetworkSettings.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(settings) {
  using namespace emberglen;
  const auto document = engine::ReadJsonGuarded(fuzz::Text(data, size)).document;
  if (!document) return;
  ConnectivitySettings::FromJson(*document);
  adsdk::AdNetworkSettings::FromJson(*document);
  AgeGateSettings::FromJson(*document);
  const EditionSettings edition = EditionSettings::FromJson("Fuzz", *document);
  // The readers above get the document whatever its kind; asking for settings by name makes sense
  // only for an object, whose own keys are used so that each lookup finds something.
  if (document->is_object()) {
    for (const auto& [name, value] : document->items()) edition.Get(name.c_str());
    // The type is checked first because get<std::string> throws on a number or any other kind.
    if (const auto version = document->find("AppVersion"); version != document->end() && version->is_string()) {
      GlobalSetting::StringToVersionNumber(version->get<std::string>());
    }
  }
}
