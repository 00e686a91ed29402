#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleRenderer.h"
#include "engine/resources/WavDecoder.h"

namespace emberglen::app::testing {

// Instrument clips for end-to-end timing checks: per key, a burst at the key's pitch that starts at
// full strength on its first frame and dies away within kToneFrames, so every note is heard from
// silence and its onset is exact to the frame. Written as "{instrument}_{key}.wav" for
// EMBERGLEN_INSTRUMENT_CLIPS.
constexpr int kToneRate = 48000;
constexpr int64_t kToneFrames = kToneRate / 100;
constexpr int16_t kTonePeak = 12000;

inline void WriteToneClips(const std::filesystem::path& folder, const std::vector<std::string>& instruments,
                           const std::vector<std::string>& keys) {
  std::filesystem::create_directories(folder);
  for (const std::string& key : keys) {
    const auto midi = engine::SampleRenderer::MidiNote(key);
    if (!midi) continue;
    const double hertz = 440.0 * std::pow(2.0, (*midi - 69) / 12.0);
    engine::AudioClip clip;
    clip.sampleRate = kToneRate;
    for (int64_t i = 0; i < kToneFrames; ++i) {
      const double t = static_cast<double>(i) / kToneRate;
      clip.samples.push_back(static_cast<int16_t>(kTonePeak * std::exp(-t / 0.002) * std::cos(2.0 * M_PI * hertz * t)));
    }
    const std::vector<uint8_t> bytes = engine::EncodeWav(clip);
    for (const std::string& instrument : instruments) {
      std::ofstream(folder / (instrument + "_" + key + ".wav"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

}  // namespace emberglen::app::testing
