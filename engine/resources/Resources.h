#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/resources/NamedColors.h"
#include "engine/resources/Sprite.h"

namespace engine {

// Loads shipped content by path relative to the assets folder ("JSON/song_01", "Sprites/tile_normal"),
// with or without its extension. The assets folder is, in order: SetRoot's folder, the environment
// variable EMBERGLEN_ASSETS, the source tree's assets folder.
//
// Paths come from data files, so absolute paths and ".." are refused. A missing resource gives
// none / nullptr and one log line per path, however often it is asked for.
// Sprites, clips and palettes are cached by path; ClearCache must run before the engine that made the
// textures goes away.
class Resources {
 public:
  static std::filesystem::path root();
  // Overrides the assets folder; an empty path returns to the default. Drops what was loaded from files.
  static void SetRoot(std::filesystem::path folder);

  // Tries the path as given, then with .json, then .txt. A UTF-8 byte order mark is dropped.
  static std::optional<std::string> LoadText(std::string_view path);
  // Tries the path as given, then with .json.
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // A PNG (path as given, then .png); a "<name>.border.json" beside it gives the nine-slice border.
  // Main thread only, needs a running engine.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // A palette (path as given, then .json) of "#RRGGBB[AA]" colours by name; nullptr and one log line
  // when it is missing or malformed.
  static std::shared_ptr<const NamedColors> LoadColors(std::string_view path);
  // A clip registered under that name, else a WAV file (path as given, then .wav). A clip read from
  // a file is handed to the running engine's audio device to convert; main thread then.
  static std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  // Makes a generated clip loadable by name, converted by the running engine's audio device as it
  // is registered (main thread then); nullptr removes it.
  static void RegisterClip(std::string name, std::shared_ptr<const AudioClip> clip);

  // Drops cached sprites, palettes and clips, registered clips and the memory of reported paths.
  // Call at engine shutdown, while the renderer still exists.
  static void ClearCache();
};

}  // namespace engine
