#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class AudioCapture;

struct MixerOptions {
  int bufferFrames = 256;  // asked for; the device may settle on another size, which is logged
  std::filesystem::path captureFile;  // non-empty: record the output there (see AudioCapture)
};

// The desktop's sound: SDL2_mixer on the window's SDL stack, 48 kHz float stereo with a small
// buffer and 64 mixing channels, so one-shots overlap and chords sum without clipping before the
// soft limiter that runs after the mix. A play reaches the mixer inside the call; its clip is
// converted to the device format once and kept while the clip lives (or still sounds).
// Main thread only, except for what AudioTap observers see. One device at a time.
class SdlMixerAudioDevice : public IAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kMixingChannels = 64;
  // Up to this level the output is the plain sum; above it the limiter bends it towards full scale.
  static constexpr float kLimiterKnee = 0.75f;

  // Opens the default output device and logs one line with the driver, rate and buffer obtained.
  // Nullptr with the reason in `error` when there is no device.
  static std::unique_ptr<SdlMixerAudioDevice> TryOpen(const MixerOptions& options, std::string* error);
  // The desktop's choice: the mixer, recording to $EMBERGLEN_AUDIO_CAPTURE when that is set; without
  // a device, one warning line and a device that plays nothing.
  static std::unique_ptr<IAudioDevice> OpenOrSilent(int bufferFrames);

  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // A volume above 1 plays at full volume.
  void Play(std::shared_ptr<const AudioClip> clip, float volume, int sourceId) override;
  void Stop(int sourceId) override;

  const std::string& driver() const { return driver_; }
  int sampleRate() const { return sampleRate_; }
  int bufferFrames() const { return bufferFrames_; }
  // Clips converted and held for the mixer.
  size_t cachedClips() const { return chunks_.size(); }

  // Identity up to the knee, then a tanh-like curve of slope 1 at the knee that stays under full scale.
  static float SoftLimit(float sample);

 private:
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<float> pcm;  // the mixer reads the chunk straight from here
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // keeps a clip's chunk alive while it sounds
    int sourceId = 0;
  };

  explicit SdlMixerAudioDevice(const MixerOptions& options);
  static void PostMix(void* self, uint8_t* stream, int length);
  void OnMixed(float* samples, int count);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void ReleaseFinished();
  int FreeChannel() const;

  std::string driver_;
  int sampleRate_ = kSampleRate;
  int bufferFrames_ = 0;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::vector<Voice> voices_;  // by mixing channel
  std::unique_ptr<AudioCapture> capture_;
  uint64_t framesMixed_ = 0;  // audio thread
  std::mutex firstBufferMutex_;
  std::condition_variable firstBuffer_;
  std::atomic<int> mixedBufferFrames_{0};
};

}  // namespace engine
