#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace emberglen {

// A set of rendered clips on disk under the fingerprint of everything that shaped them: a small
// header, then per clip its name, format and raw 16-bit PCM, so a cached launch is one read.
class SampleCacheFile {
 public:
  // Far above any instrument's set and any set's size; a count or size beyond them is damage.
  static constexpr uint32_t kMaxClips = 4096;
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 30;

  // The clips, or none when the file is missing, damaged (truncated, a clip count of 0 or beyond
  // reason, a clip of impossible format) or was made under another fingerprint: the caller renders
  // the set again and writes it over.
  static std::optional<std::vector<engine::AudioClip>> Read(const std::filesystem::path& file,
                                                            std::string_view fingerprint);
  // The same from the file's bytes.
  static std::optional<std::vector<engine::AudioClip>> Parse(std::string_view bytes, std::string_view fingerprint);
  // Written beside the file and renamed over it, so an interrupted write never passes for a cache.
  static bool Write(const std::filesystem::path& file, std::string_view fingerprint,
                    const std::vector<engine::AudioClip>& clips);
  // A plain file name for a set name ("Music Box" -> "Music_Box.samples").
  static std::string FileName(std::string_view setName);
};

}  // namespace emberglen
