#pragma once

#include <string>
#include <vector>

namespace emberglen {

// The version record shipped as the text resource "config.json.android".
struct ConfigJson {
  std::string AppContentVersion = "1.0.0";
  std::string AppVersion = "1.0.0";
  int AppVersionCode = 0;
  int AppVersionNumber = 100000;
};

// Class-wide settings: the version record and the frame-rate targets.
class GlobalSetting {
 public:
  static inline ConfigJson ConfigData;
  static constexpr int FPS = 50;
  static constexpr int LOW_FPS = 30;

  // Reads "config.json.android" again at every call; a missing or unreadable resource keeps what
  // ConfigData held.
  static void LoadConfigData();
  // "a.b.c" as a * 100000 + b * 100 + c; a text without three whole numbers gives 0 (logged).
  static int StringToVersionNumber(const std::string& version);
  static int StringArrayToVersionNumber(const std::vector<std::string>& splitVersion);
};

}  // namespace emberglen
