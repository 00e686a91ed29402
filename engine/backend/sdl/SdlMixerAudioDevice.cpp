/*
 * Plays clips through a Mixer driven by SDL's audio callback. A play finds or converts its clip in
 * clips_ and hands it to the mixer; the callback mixes later and passes the finished buffer to the
 * capture, if there is one, and to AudioTap. A reporter thread logs underruns and dropped plays on
 * the callback's behalf. TryOpen claims gOpen, and the destructor gives it back once the callback
 * and the reporter have ended.
 */
#include "engine/backend/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioTap.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// One output at a time: the capture and the audio taps are the process's own.
std::atomic<bool> gOpen{false};

// How often the reporter looks for underrun bursts and dropped plays.
constexpr std::chrono::milliseconds kReportInterval{250};

// ALSA reports every failed probe of a missing card on stderr by itself, eight lines before SDL
// gives up; a machine without a sound card should hear about it once, from us. SDL loads the same
// library by the same name later, so the silent handler set here is the one it meets.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Static, so the library is looked for once and stays loaded; unloading it could lose the
  // handler. Without the library there is nothing to quieten.
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  auto* setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<IAudioDevice> SdlMixerAudioDevice::OpenOrSilent(int bufferFrames) {
  MixerOptions options;
  options.bufferFrames = bufferFrames;
  // A variable that is set but empty counts as unset.
  if (const char* capture = std::getenv("EMBERGLEN_AUDIO_CAPTURE"); capture && *capture) {
    options.captureFile = capture;
  }
  std::string error;
  if (auto device = TryOpen(options, &error)) return device;
  Log::Warning("no audio device (" + error + "); the game runs silent");
  return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::TryOpen(const MixerOptions& options, std::string* error) {
  auto fail = [error](std::string message) -> std::unique_ptr<SdlMixerAudioDevice> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  // The exchange claims the flag in one step, so of two callers only one sees false. The loser
  // leaves it set, since it belongs to the device already open.
  if (gOpen.exchange(true)) return fail("the mixer is already open");
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // No device object exists yet to clear the flag, so it is done by hand. Once the object is
    // built, its destructor clears it and quits the subsystem on every failure.
    gOpen = false;
    return fail(std::string("cannot start audio: ") + SDL_GetError());
  }
  std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice(options));
  // Rate, format and channels stay as asked (SDL converts if the hardware differs); the buffer may
  // change so that the size logged is the one the device really runs at.
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::kChannels;
  // The clamp also keeps the value within 16 bits: a request for 4 frames asks for 16, and one for
  // 70000 asks for 8192 instead of wrapping.
  wanted.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 16, 8192));
  wanted.callback = &SdlMixerAudioDevice::Callback;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  device->deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->deviceId_ == 0) {
    // The message is taken before the reset, because the destructor calls SDL again and could
    // change the stored error.
    std::string message = std::string("cannot open the audio output: ") + SDL_GetError();
    device.reset();
    return fail(std::move(message));
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "unknown";
  device->sampleRate_ = obtained.freq;
  device->bufferFrames_ = obtained.samples;
  // A 128-frame buffer at 48000 Hz is logged as 2.67 ms.
  char line[160];
  std::snprintf(line, sizeof line, "audio: %s at %d Hz, %d-frame buffer (%.2f ms), %d voices",
                device->driver_.c_str(), obtained.freq, device->bufferFrames_,
                1000.0 * device->bufferFrames_ / obtained.freq, Mixer::kVoices);
  Log::Info(line);
  // The lock is held except while waiting, so closing_ cannot change during a Report. Closing cuts
  // the wait short, and Report still runs once more after it.
  device->reporter_ = std::thread([raw = device.get()] {
    std::unique_lock lock(raw->reportMutex_);
    while (!raw->closing_) {
      raw->reportWake_.wait_for(lock, kReportInterval, [raw] { return raw->closing_; });
      raw->Report();
    }
  });
  // SDL opens devices paused, so the callback starts only here, after sampleRate_ and the other
  // fields it may read are set.
  SDL_PauseAudioDevice(device->deviceId_, 0);
  return device;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(const MixerOptions& options) {
  if (!options.captureFile.empty()) capture_ = std::make_unique<AudioCapture>(options.captureFile);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  // Closing waits for the audio thread, so nothing reads the clips below any more.
  if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);
  // There is no thread to join when TryOpen failed to open the output.
  if (reporter_.joinable()) {
    {
      // Setting the flag under the mutex keeps the reporter from missing the wake between testing
      // closing_ and going to sleep.
      std::lock_guard lock(reportMutex_);
      closing_ = true;
    }
    reportWake_.notify_all();
    reporter_.join();
  }
  clips_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  capture_.reset();
  // Released after the capture is finished, so a new device cannot start recording while this one
  // is still writing.
  gOpen = false;
}

void SdlMixerAudioDevice::Report() {
  if (auto line = underruns_.TakeReport(UnderrunWatch::Clock::now(), closing_)) Log::Warning(*line);
  // The count is treated as a running total and only the increase is logged: 12 after 5 already
  // reported gives 7.
  const uint64_t dropped = mixer_.dropped();
  if (dropped > droppedReported_) {
    Log::Warning("audio: " + std::to_string(dropped - droppedReported_) +
                 " plays dropped, more than the mixer holds at once");
    droppedReported_ = dropped;
  }
}

// SDL passes the length in bytes. A stereo float frame takes 8, so 1024 bytes are 128 frames.
void SdlMixerAudioDevice::Callback(void* self, uint8_t* stream, int length) {
  static_cast<SdlMixerAudioDevice*>(self)->OnBuffer(
      reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

void SdlMixerAudioDevice::OnBuffer(float* samples, int frames) {
  underruns_.OnBuffer(UnderrunWatch::Clock::now(), frames);
  // Read before mixing, so that firstFrame is the clock position of this buffer's first frame.
  const SampleTime first = mixer_.NextFrame();
  mixer_.Mix(samples, frames);
  MixedAudio buffer;
  buffer.samples = {samples, static_cast<size_t>(frames) * Mixer::kChannels};
  buffer.channels = Mixer::kChannels;
  buffer.sampleRate = sampleRate_;
  buffer.firstFrame = static_cast<uint64_t>(first);
  buffer.mixedAt = std::chrono::steady_clock::now();
  if (capture_) capture_->OnMixed(buffer);
  AudioTap::Publish(buffer);
}

void SdlMixerAudioDevice::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->samples.empty()) return;
  ReleaseUnused();
  if (clips_.contains(clip.get())) return;
  if (auto converted = Convert(clip)) clips_.emplace(clip.get(), std::move(converted));
}

void SdlMixerAudioDevice::PlayAt(std::shared_ptr<const AudioClip> clip, float volume, int sourceId,
                                 SampleTime start, int group) {
  if (!clip || clip->samples.empty()) return;
  // The clip about to play is safe from this sweep: the parameter holds it too, so its use count
  // is at least 2.
  ReleaseUnused();
  MixerClip* converted = ClipFor(clip);
  if (!converted) return;
  mixer_.Play(*converted, volume, sourceId, start, group);
  if (capture_) capture_->OnPlay(clip->name, sourceId, group, start, Time::frameCount());
}

void SdlMixerAudioDevice::CancelScheduled(int group) {
  mixer_.CancelScheduled(group);
  if (capture_) capture_->OnCancel(group);
}

void SdlMixerAudioDevice::Stop(int sourceId) {
  mixer_.Stop(sourceId);
  if (capture_) capture_->OnStop(sourceId);
}

MixerClip* SdlMixerAudioDevice::ClipFor(const std::shared_ptr<const AudioClip>& clip) {
  // Looking up by address works because each entry's source keeps its clip alive, so no new clip
  // can take that address while the entry exists.
  if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.get();
  auto converted = Convert(clip);
  if (!converted) return nullptr;
  ++conversionsOnPlay_;
  // The MixerClip sits behind a unique_ptr, so the pointer given to the mixer stays good when the
  // map grows.
  return clips_.emplace(clip.get(), std::move(converted)).first->second.get();
}

std::unique_ptr<MixerClip> SdlMixerAudioDevice::Convert(const std::shared_ptr<const AudioClip>& clip) const {
  if (clip->channels < 1 || clip->channels > Mixer::kChannels) {
    Log::Warning("cannot play '" + clip->name + "': " + std::to_string(clip->channels) + " channels");
    return nullptr;
  }
  auto converted = std::make_unique<MixerClip>();
  converted->source = clip;
  converted->channels = clip->channels;
  if (clip->sampleRate == sampleRate_) {
    converted->samples = clip->samples;
    return converted;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, AUDIO_S16SYS,
                        static_cast<Uint8>(clip->channels), sampleRate_) < 0) {
    Log::Warning("cannot convert '" + clip->name + "' for the mixer: " + SDL_GetError());
    return nullptr;
  }
  const size_t inputBytes = clip->samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(inputBytes);
  // SDL converts in place and may need len * len_mult bytes on the way, so the buffer is made that
  // large even if the result is shorter.
  std::vector<int16_t> work(clip->samples.size() * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), clip->samples.data(), inputBytes);
  cvt.buf = reinterpret_cast<Uint8*>(work.data());
  if (SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("cannot convert '" + clip->name + "' for the mixer: " + SDL_GetError());
    return nullptr;
  }
  // Whole frames only.
  const size_t frames = static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t) / static_cast<size_t>(clip->channels);
  // For stereo, 1926 converted bytes are 963 samples, or 481 whole frames, so 962 samples are
  // kept.
  work.resize(frames * static_cast<size_t>(clip->channels));
  converted->resampled = std::move(work);
  converted->samples = converted->resampled;
  return converted;
}

// Runs on each Prepare and play that has samples, so memory is freed on the caller's thread and
// not in the audio callback. A finished clip therefore stays until the next such call.
void SdlMixerAudioDevice::ReleaseUnused() {
  // Held here alone and read by no voice: the clip is gone for everyone else and has rung out.
  std::erase_if(clips_, [](const auto& entry) {
    const MixerClip& clip = *entry.second;
    return clip.source.use_count() == 1 && clip.voices.load(std::memory_order_acquire) == 0;
  });
}

}  // namespace engine
