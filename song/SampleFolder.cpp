/*
 * Loads ready-made WAV clips for an instrument from a folder named by an environment variable, one
 * file for each key.
 */
#include "song/SampleFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/WavDecoder.h"

namespace emberglen {

// A variable that is set but empty counts as unset.
std::optional<std::filesystem::path> SampleFolder::Path() {
  const char* folder = std::getenv(kVariable);
  if (!folder || !*folder) return std::nullopt;
  return std::filesystem::path(folder);
}

// Key "C5" of "Piano" is read from "Piano_C5.wav". A missing or undecodable file is skipped with a
// warning, so the result can be shorter than keys and must be matched by name, not index.
std::vector<engine::AudioClip> SampleFolder::Read(const std::filesystem::path& folder, const std::string& instrument,
                                                  const std::vector<std::string>& keys) {
  std::vector<engine::AudioClip> clips;
  for (const std::string& key : keys) {
    const std::string name = instrument + "_" + key;
    const auto file = folder / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // The buffer iterators leave the stream's state alone, so this test still tells whether the
    // file opened.
    auto clip = in ? engine::DecodeWav(bytes, name, &error) : std::nullopt;
    if (!clip) {
      engine::Log::Warning("sound: no clip " + file.string() + (error.empty() ? "" : ": " + error));
      continue;
    }
    clips.push_back(std::move(*clip));
  }
  return clips;
}

}  // namespace emberglen
