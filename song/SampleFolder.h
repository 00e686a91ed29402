#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace emberglen {

// A folder of ready WAV clips "{instrument}_{key}.wav" that stands in for the SoundFont's renders.
// Only $EMBERGLEN_INSTRUMENT_CLIPS names one: end-to-end audio checks give the game clips whose
// attacks they can place to the sample, which no rendered instrument offers.
class SampleFolder {
 public:
  static constexpr const char* kVariable = "EMBERGLEN_INSTRUMENT_CLIPS";

  // The folder the variable names; none while it is unset or empty.
  static std::optional<std::filesystem::path> Path();
  // The instrument's clip of every key, named "{instrument}_{key}"; a key without a readable clip is
  // left out with a warning.
  static std::vector<engine::AudioClip> Read(const std::filesystem::path& folder, const std::string& instrument,
                                             const std::vector<std::string>& keys);
};

}  // namespace emberglen
