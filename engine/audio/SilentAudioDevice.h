#pragma once

#include <chrono>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Where sound goes when there is no output: nothing is heard, but the sample clock runs in real
// time, so whatever waits on it (a song preview's end) still comes.
class SilentAudioDevice : public IAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;

  int sampleRate() const override { return kSampleRate; }
  SampleTime NextFrame() const override {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<SampleTime>(elapsed.count() * kSampleRate);
  }
  void Prepare(const std::shared_ptr<const AudioClip>&) override {}
  void PlayAt(std::shared_ptr<const AudioClip>, float, int, SampleTime, int) override {}
  void CancelScheduled(int) override {}
  void Stop(int) override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
