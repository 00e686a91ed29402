#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "song/SoundfontFile.h"

namespace emberglen::testing {

// RMS of a clip between two times in seconds, full scale 1.
inline double Rms(const engine::AudioClip& clip, double from, double to) {
  const size_t rate = static_cast<size_t>(clip.sampleRate * clip.channels);
  const size_t first = std::min(clip.samples.size(), static_cast<size_t>(from * rate));
  const size_t last = std::min(clip.samples.size(), static_cast<size_t>(to * rate));
  if (last <= first) return 0.0;
  double energy = 0.0;
  for (size_t i = first; i < last; ++i) energy += std::pow(clip.samples[i] / 32767.0, 2);
  return std::sqrt(energy / static_cast<double>(last - first));
}

// Steps frames until `condition` holds, giving the sample worker real time between frames; false
// after `seconds` of waiting.
template <typename StepOnce, typename Condition>
bool StepUntilReal(StepOnce step, Condition condition, double seconds = 20.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    step();
  }
  return true;
}

inline bool HaveSoundfont() { return std::filesystem::is_regular_file(SoundfontFile::Path()); }

}  // namespace emberglen::testing
