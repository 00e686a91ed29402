#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

namespace engine {

// One buffer as the mixer hands it to the sound hardware: interleaved float samples in [-1, 1].
struct MixedAudio {
  std::span<const float> samples;
  int channels = 2;
  int sampleRate = 48000;
  uint64_t firstFrame = 0;  // frames mixed before this buffer since the device opened
  std::chrono::steady_clock::time_point mixedAt;  // when the buffer left the mixer
};

// Observers of the mixed output (latency probes, capture). They run on the audio thread, once per
// buffer, so they must be quick and must not call back into the audio device.
class AudioTap {
 public:
  using Observer = std::function<void(const MixedAudio&)>;

  // Any thread. Returns an id for Remove.
  static int Add(Observer observer);
  // Once it returns, the observer is not running and will not be called again.
  static void Remove(int id);

  // Device side, on the audio thread.
  static void Publish(const MixedAudio& buffer);
};

}  // namespace engine
