#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Backend;

enum class ScreenOrientation { Portrait, Landscape };

// System services the game reads: identity, language, screen, folders, browser and clipboard.
class Platform {
 public:
  // Random, made on first launch and kept in the data folder.
  static const std::string& deviceUniqueIdentifier();
  // The system locale as set ("ko_KR", "zh_TW", "en"): --lang, else LC_ALL, LC_MESSAGES, LANG.
  static const std::string& systemLanguage();
  static Vector2 screenSize();
  static ScreenOrientation orientation();
  static const std::filesystem::path& dataFolder();
  static const std::filesystem::path& cacheFolder();
  // Only http and https addresses are opened; anything else is refused with a log line.
  static bool OpenURL(std::string_view url);
  static void SetClipboard(std::string_view text);
  static std::string GetClipboard();
  // On while a text field edits; the backend then delivers typed text.
  static void SetTextInputActive(bool active);
  static bool CaptureScreenshot(const std::filesystem::path& pngPath);

  struct Config {
    std::filesystem::path dataFolder;   // empty: $XDG_DATA_HOME/emberglen or ~/.local/share/emberglen
    std::filesystem::path cacheFolder;  // empty: $XDG_CACHE_HOME/emberglen or ~/.cache/emberglen
    std::string language;               // empty: from the environment
  };
  // Engine side: called once the backend exists. Creates the folders.
  static void Init(const Config& config, Backend& backend);
  static void Shutdown();

  static std::filesystem::path DefaultDataFolder();
  static std::filesystem::path DefaultCacheFolder();
  static std::string LanguageFromEnvironment();
  // A whole http or https address (WebAddress::Parse says what passes).
  static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
