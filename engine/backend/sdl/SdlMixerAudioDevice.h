#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/UnderrunWatch.h"

namespace engine {

class AudioCapture;

struct MixerOptions {
  int bufferFrames = 128;  // asked for; the device may settle on another size, which is logged
  std::filesystem::path captureFile;  // non-empty: record the output there (see AudioCapture)
};

// The desktop's sound: our own Mixer on SDL's audio callback, 48 kHz float stereo with a small
// buffer, so notes start on their own frame of the sample clock and chords sum without clipping
// before the soft limiter. Clips are resampled to the output rate when they are prepared (the
// resources prepare each clip as it is registered or loaded); a play of a clip nobody prepared
// converts it then, and counts that. Underruns are logged, one line per burst.
// Main thread only, except for what AudioTap observers see. One device at a time.
class SdlMixerAudioDevice : public IAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the default output device and logs one line with the driver, rate and buffer obtained.
  // Nullptr with the reason in `error` when there is no device.
  static std::unique_ptr<SdlMixerAudioDevice> TryOpen(const MixerOptions& options, std::string* error);
  // The desktop's choice: the mixer, recording to $EMBERGLEN_AUDIO_CAPTURE when that is set; without
  // a device, one warning line and a device that plays nothing.
  static std::unique_ptr<IAudioDevice> OpenOrSilent(int bufferFrames);

  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  int sampleRate() const override { return sampleRate_; }
  SampleTime NextFrame() const override { return mixer_.NextFrame(); }
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  // A volume above 1 plays at full volume.
  void PlayAt(std::shared_ptr<const AudioClip> clip, float volume, int sourceId, SampleTime start,
              int group) override;
  void CancelScheduled(int group) override;
  void Stop(int sourceId) override;

  const std::string& driver() const { return driver_; }
  int bufferFrames() const { return bufferFrames_; }
  // Clips converted and held for the mixer.
  size_t cachedClips() const { return clips_.size(); }
  // Clips converted by a play rather than ahead of it.
  int conversionsOnPlay() const { return conversionsOnPlay_; }
  uint64_t underruns() const { return underruns_.underruns(); }

 private:
  explicit SdlMixerAudioDevice(const MixerOptions& options);
  static void Callback(void* self, uint8_t* stream, int length);
  void OnBuffer(float* samples, int frames);
  // The clip as the mixer reads it, converted now if need be; nullptr when it cannot be.
  MixerClip* ClipFor(const std::shared_ptr<const AudioClip>& clip);
  std::unique_ptr<MixerClip> Convert(const std::shared_ptr<const AudioClip>& clip) const;
  // Frees converted clips nobody else holds and no voice reads.
  void ReleaseUnused();
  void Report();

  uint32_t deviceId_ = 0;
  std::string driver_;
  int sampleRate_ = kSampleRate;
  int bufferFrames_ = 0;
  Mixer mixer_;
  UnderrunWatch underruns_{kSampleRate};
  std::unordered_map<const AudioClip*, std::unique_ptr<MixerClip>> clips_;
  int conversionsOnPlay_ = 0;
  std::unique_ptr<AudioCapture> capture_;
  // Logs what the audio thread may not: underrun bursts and dropped plays.
  std::mutex reportMutex_;
  std::condition_variable reportWake_;
  bool closing_ = false;
  uint64_t droppedReported_ = 0;
  std::thread reporter_;
};

}  // namespace engine
