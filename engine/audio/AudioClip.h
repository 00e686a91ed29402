#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded PCM: interleaved signed 16-bit samples.
struct AudioClip {
  std::string name;
  int channels = 1;
  int sampleRate = 48000;
  std::vector<int16_t> samples;

  float length() const {
    return channels > 0 && sampleRate > 0 ? static_cast<float>(samples.size()) / channels / sampleRate : 0.f;
  }
};

}  // namespace engine
