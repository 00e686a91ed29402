#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTap.h"

namespace engine {

// Records everything the mixer hands out into a 16-bit WAV file and, beside it as
// "<file>.timeline", the steady-clock moments (microseconds since the capture began) at which each
// buffer left the mixer and each play, cancellation or stop was asked for:
//   mix <firstFrame> <frames> <us>
//   play <us> <frame> <sourceId> <group> <start> <clip name>
//       (frame: the engine's frame count at the call; start: the stream frame it starts on)
//   cancel <us> <group>
//   stop <us> <sourceId>
// End-to-end checks line the stream up with a run through these stamps rather than trusting the
// audio driver to keep real time. Both files are written when the capture is destroyed.
class AudioCapture {
 public:
  explicit AudioCapture(std::filesystem::path wavFile);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Audio thread.
  void OnMixed(const MixedAudio& buffer);
  // Main thread.
  void OnPlay(std::string_view clip, int sourceId, int group, int64_t start, int frame);
  void OnCancel(int group);
  void OnStop(int sourceId);

  static std::filesystem::path TimelineFile(const std::filesystem::path& wavFile);

 private:
  int64_t Micros(std::chrono::steady_clock::time_point t) const;

  std::filesystem::path wavFile_;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::vector<int16_t> samples_;
  std::string timeline_;
  int channels_ = 2;
  int sampleRate_ = 48000;
};

}  // namespace engine
