/*
 * Locates the SoundFont, builds a cache key from its file metadata without reading its contents,
 * and reports an unusable one once per path.
 */
#include "song/SoundfontFile.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace emberglen {

std::filesystem::path SoundfontFile::Path() {
  // A variable set to the empty string counts as unset.
  if (const char* path = std::getenv("EMBERGLEN_SOUNDFONT"); path && *path) return path;
  return std::filesystem::path(kDefaultPath);
}

std::string SoundfontFile::Fingerprint(const std::filesystem::path& soundfont) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(soundfont, ec);
  if (ec) return {};
  const auto written = std::filesystem::last_write_time(soundfont, ec);
  if (ec) return {};
  return soundfont.string() + "|" + std::to_string(size) + "|" + std::to_string(written.time_since_epoch().count());
}

void SoundfontFile::WarnUnusable(const std::filesystem::path& soundfont, std::string_view reason) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> warned;
  {
    // The lock covers just the insert, whose result tells a path's first caller from later ones,
    // so no thread waits here while another logs.
    std::lock_guard lock(mutex);
    if (!warned.insert(soundfont).second) return;
  }
  engine::Log::Warning("sound: no instrument samples: " + std::string(reason) + " (install the Debian package " +
                       std::string(kPackage) + ", or point EMBERGLEN_SOUNDFONT at a General MIDI .sf2)");
}

}  // namespace emberglen
