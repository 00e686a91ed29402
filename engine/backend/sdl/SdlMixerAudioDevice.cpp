#include "engine/backend/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kOutputChannels = 2;

// SDL_mixer has one output; a second device would share and then close it under the first.
std::atomic<bool> gOpen{false};

// ALSA reports every failed probe of a missing card on stderr by itself, eight lines before SDL
// gives up; a machine without a sound card should hear about it once, from us. SDL loads the same
// library by the same name later, so the silent handler set here is the one it meets.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  auto* setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
}

// Where the desktop goes when there is no sound device: the warning was given when opening failed.
class SilentAudioDevice : public IAudioDevice {
 public:
  void Play(std::shared_ptr<const AudioClip>, float, int) override {}
  void Stop(int) override {}
};

}  // namespace

float SdlMixerAudioDevice::SoftLimit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kLimiterKnee) return sample;
  // u / (1 + u) bends like tanh but approaches full scale slowly enough that no float sum of 64
  // loud notes lands on it.
  const float headroom = 1.f - kLimiterKnee;
  const float over = (magnitude - kLimiterKnee) / headroom;
  const float bent = kLimiterKnee + headroom * over / (1.f + over);
  return std::copysign(bent, sample);
}

std::unique_ptr<IAudioDevice> SdlMixerAudioDevice::OpenOrSilent(int bufferFrames) {
  MixerOptions options;
  options.bufferFrames = bufferFrames;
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
  if (gOpen.exchange(true)) return fail("the mixer is already open");
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gOpen = false;
    return fail(std::string("cannot start audio: ") + SDL_GetError());
  }
  // Rate, format and channels stay as asked (SDL converts if the hardware differs); the buffer may
  // change so that the size logged is the one the device really runs at.
  const int asked = std::max(16, options.bufferFrames);
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kOutputChannels, asked, nullptr,
                          SDL_AUDIO_ALLOW_SAMPLES_CHANGE) != 0) {
    std::string message = std::string("cannot open the audio output: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    return fail(std::move(message));
  }
  std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice(options));
  const char* driver = SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "unknown";
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  device->sampleRate_ = rate;
  Mix_AllocateChannels(kMixingChannels);
  device->voices_.resize(kMixingChannels);
  Mix_SetPostMix(&SdlMixerAudioDevice::PostMix, device.get());
  {
    // SDL_mixer does not report the buffer it settled on; the first mixed buffer does.
    std::unique_lock lock(device->firstBufferMutex_);
    device->firstBuffer_.wait_for(lock, std::chrono::milliseconds(500),
                                  [&] { return device->mixedBufferFrames_.load() > 0; });
  }
  device->bufferFrames_ = device->mixedBufferFrames_.load() > 0 ? device->mixedBufferFrames_.load() : asked;
  char line[160];
  std::snprintf(line, sizeof line, "audio: %s at %d Hz, %d-frame buffer (%.1f ms), %d channels",
                device->driver_.c_str(), rate, device->bufferFrames_, 1000.0 * device->bufferFrames_ / rate,
                kMixingChannels);
  Log::Info(line);
  return device;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(const MixerOptions& options) {
  if (!options.captureFile.empty()) capture_ = std::make_unique<AudioCapture>(options.captureFile);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  capture_.reset();
  gOpen = false;
}

void SdlMixerAudioDevice::PostMix(void* self, uint8_t* stream, int length) {
  static_cast<SdlMixerAudioDevice*>(self)->OnMixed(reinterpret_cast<float*>(stream),
                                                   length / static_cast<int>(sizeof(float)));
}

void SdlMixerAudioDevice::OnMixed(float* samples, int count) {
  for (int i = 0; i < count; ++i) samples[i] = SoftLimit(samples[i]);
  MixedAudio buffer;
  buffer.samples = {samples, static_cast<size_t>(count)};
  buffer.channels = kOutputChannels;
  buffer.sampleRate = sampleRate_;
  buffer.firstFrame = framesMixed_;
  buffer.mixedAt = std::chrono::steady_clock::now();
  if (capture_) capture_->OnMixed(buffer);
  AudioTap::Publish(buffer);
  const int frames = count / kOutputChannels;
  framesMixed_ += static_cast<uint64_t>(frames);
  if (mixedBufferFrames_.load(std::memory_order_relaxed) == 0) {
    std::lock_guard lock(firstBufferMutex_);
    mixedBufferFrames_ = frames;
    firstBuffer_.notify_all();
  }
}

void SdlMixerAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, int sourceId) {
  if (!clip || clip->samples.empty()) return;
  ReleaseFinished();
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = FreeChannel();
  // Every channel busy: the note that has sounded longest gives way.
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    Log::Warning("cannot play '" + clip->name + "': " + Mix_GetError());
    return;
  }
  if (capture_) capture_->OnPlay(clip->name, sourceId, Time::frameCount());
  voices_[static_cast<size_t>(channel)] = Voice{std::move(clip), sourceId};
}

void SdlMixerAudioDevice::Stop(int sourceId) {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    Voice& voice = voices_[channel];
    if (!voice.clip || voice.sourceId != sourceId) continue;
    Mix_HaltChannel(static_cast<int>(channel));
    voice = Voice{};
  }
  if (capture_) capture_->OnStop(sourceId);
}

int SdlMixerAudioDevice::FreeChannel() const {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (!voices_[channel].clip) return static_cast<int>(channel);
  }
  return -1;
}

void SdlMixerAudioDevice::ReleaseFinished() {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].clip && !Mix_Playing(static_cast<int>(channel))) voices_[channel] = Voice{};
  }
  // Only now can a chunk whose clip is gone be freed: nothing plays it any more.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, AUDIO_F32SYS,
                        kOutputChannels, sampleRate_) < 0) {
    Log::Warning("cannot convert '" + clip->name + "' for the mixer: " + SDL_GetError());
    return nullptr;
  }
  const size_t inputBytes = clip->samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(inputBytes);
  std::vector<uint8_t> work(inputBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), clip->samples.data(), inputBytes);
  cvt.buf = work.data();
  if (SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("cannot convert '" + clip->name + "' for the mixer: " + SDL_GetError());
    return nullptr;
  }
  const size_t outputBytes = static_cast<size_t>(cvt.len_cvt);
  CachedChunk cached;
  cached.clip = clip;
  cached.pcm.resize(outputBytes / sizeof(float));
  std::memcpy(cached.pcm.data(), work.data(), cached.pcm.size() * sizeof(float));
  cached.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(cached.pcm.data()),
                                   static_cast<Uint32>(cached.pcm.size() * sizeof(float)));
  if (!cached.chunk) {
    Log::Warning("cannot hand '" + clip->name + "' to the mixer: " + Mix_GetError());
    return nullptr;
  }
  // The vector's buffer does not move with the vector, so the chunk stays valid in the map.
  return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

}  // namespace engine
