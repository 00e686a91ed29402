/*
 * Reads the app's version record and turns version texts into single numbers. LoadConfigData works
 * on a local ConfigJson and assigns it to the shared ConfigData as its last step, so a failure on
 * the way leaves the old record whole. Its version and those passed to StringToVersionNumber go
 * through the same conversion, which makes the numbers comparable.
 */
#include "data/GlobalSetting.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/GuardedJson.h"
#include "engine/resources/Resources.h"

namespace emberglen {

// A key missing from the JSON keeps the field's initial value instead of throwing. The macro
// stands in the namespace of ConfigJson because the library finds its functions by
// argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigJson, AppContentVersion, AppVersion, AppVersionCode,
                                                AppVersionNumber)

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  // Starting with one empty piece means the result is never empty, so LoadConfigData can read
  // pieces[0] even for an empty text.
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) pieces.emplace_back();
    else pieces.back() += c;
  }
  return pieces;
}

// A whole number of digits only that fits an int; false for anything else.
bool ReadWhole(const std::string& text, long long& value) {
  if (text.empty()) return false;
  // from_chars succeeds on "12a" by stopping at the letter, hence the comparison of end. It also
  // accepts a minus sign, hence the test for value >= 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 &&
         value <= std::numeric_limits<int>::max();
}

}  // namespace

void GlobalSetting::LoadConfigData() {
  const auto text = engine::Resources::LoadText("config.json.android");
  if (!text) return;
  const auto document = engine::ParseJsonGuarded(*text, "config.json.android (version defaults kept)");
  if (!document) return;
  ConfigJson config;
  try {
    config = document->get<ConfigJson>();
  } catch (const nlohmann::json::exception&) {
    engine::Log::Warning("config.json.android: not an object of the expected kinds; version defaults kept");
    return;
  }
  const std::vector<std::string> pieces = Split(config.AppVersion, '.');
  // From here the other three fields are derived, replacing what the file held for them:
  // AppVersion "2.5.1" gives number 200501, content version "2.5" and code 20000000.
  config.AppVersionNumber = StringArrayToVersionNumber(pieces);
  config.AppContentVersion = pieces.size() >= 2 ? pieces[0] + "." + pieces[1] : config.AppVersion;
  long long major = 0;
  // The limit comes to 214, the largest major whose product still fits an int; 215 gives code 0.
  config.AppVersionCode = ReadWhole(pieces[0], major) && major <= std::numeric_limits<int>::max() / 10000000
                              ? static_cast<int>(major * 10000000)
                              : 0;
  ConfigData = config;
}

int GlobalSetting::StringToVersionNumber(const std::string& version) {
  return StringArrayToVersionNumber(Split(version, '.'));
}

int GlobalSetting::StringArrayToVersionNumber(const std::vector<std::string>& splitVersion) {
  long long parts[3] = {};
  bool readable = splitVersion.size() >= 3;
  for (size_t i = 0; readable && i < 3; ++i) readable = ReadWhole(splitVersion[i], parts[i]);
  const long long number = readable ? parts[0] * 100000 + parts[1] * 100 + parts[2] : -1;
  if (number < 0 || number > std::numeric_limits<int>::max()) {
    std::string joined;
    for (const std::string& piece : splitVersion) joined += (joined.empty() ? "" : ".") + piece;
    engine::Log::Warning("version \"" + joined + "\" is not three whole numbers; read as 0");
    return 0;
  }
  return static_cast<int>(number);
}

}  // namespace emberglen
