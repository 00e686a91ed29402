/*
 * Collects mixed samples and a text log of events in memory, and writes both files in the
 * destructor. Buffers and requests come from different threads, so one mutex guards the samples,
 * their format and the log. Stamps count from start_ on one clock, which makes mix and play lines
 * comparable. Lines are appended in the order the lock is won, so stamps may step back slightly
 * between neighbours.
 */
#include "engine/audio/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/WavDecoder.h"

namespace engine {

AudioCapture::AudioCapture(std::filesystem::path wavFile)
    : wavFile_(std::move(wavFile)), start_(std::chrono::steady_clock::now()) {
  // A minute of stereo up front keeps the audio thread from reallocating during a typical check.
  samples_.reserve(static_cast<size_t>(48000) * 2 * 60);
}

// The lock waits for a callback already inside, but none may arrive later, as the members are
// about to go.
AudioCapture::~AudioCapture() {
  std::lock_guard lock(mutex_);
  AudioClip clip;
  clip.name = wavFile_.filename().string();
  clip.channels = channels_;
  clip.sampleRate = sampleRate_;
  clip.samples = std::move(samples_);
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream wav(wavFile_, std::ios::binary);
  wav.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream timeline(TimelineFile(wavFile_), std::ios::binary);
  timeline << timeline_;
  if (!wav || !timeline) Log::Warning("cannot write the audio capture " + wavFile_.string());
}

std::filesystem::path AudioCapture::TimelineFile(const std::filesystem::path& wavFile) {
  std::filesystem::path file = wavFile;
  // Appends to the full name: run.wav gives run.wav.timeline.
  file += ".timeline";
  return file;
}

int64_t AudioCapture::Micros(std::chrono::steady_clock::time_point t) const {
  return std::chrono::duration_cast<std::chrono::microseconds>(t - start_).count();
}

void AudioCapture::OnMixed(const MixedAudio& buffer) {
  std::lock_guard lock(mutex_);
  // The last buffer's format describes the whole WAV, so the stream must keep one format
  // throughout.
  channels_ = buffer.channels;
  sampleRate_ = buffer.sampleRate;
  for (float s : buffer.samples) {
    // Clamped before scaling so the result fits 16 bits: 1.5 gives 32767, 0.5 gives 16384 and -1
    // gives -32767.
    samples_.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
  }
  // Samples are interleaved, so 960 samples in stereo are 480 frames. The max avoids dividing by
  // zero.
  const size_t frames = buffer.samples.size() / static_cast<size_t>(std::max(1, buffer.channels));
  timeline_ += "mix " + std::to_string(buffer.firstFrame) + ' ' + std::to_string(frames) + ' ' +
               std::to_string(Micros(buffer.mixedAt)) + '\n';
}

void AudioCapture::OnPlay(std::string_view clip, int sourceId, int group, int64_t start, int frame) {
  // Taken before the lock, so waiting for the audio thread does not delay the stamp.
  const int64_t now = Micros(std::chrono::steady_clock::now());
  std::lock_guard lock(mutex_);
  timeline_ += "play " + std::to_string(now) + ' ' + std::to_string(frame) + ' ' + std::to_string(sourceId) + ' ' +
               std::to_string(group) + ' ' + std::to_string(start) + ' ';
  // The name goes last so that one with spaces can still be read as the rest of the line.
  timeline_ += clip;
  timeline_ += '\n';
}

void AudioCapture::OnCancel(int group) {
  const int64_t now = Micros(std::chrono::steady_clock::now());
  std::lock_guard lock(mutex_);
  timeline_ += "cancel " + std::to_string(now) + ' ' + std::to_string(group) + '\n';
}

void AudioCapture::OnStop(int sourceId) {
  // Stamped ahead of the lock, as in OnPlay.
  const int64_t now = Micros(std::chrono::steady_clock::now());
  std::lock_guard lock(mutex_);
  timeline_ += "stop " + std::to_string(now) + ' ' + std::to_string(sourceId) + '\n';
}

}  // namespace engine
