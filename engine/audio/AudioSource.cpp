#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

int NextSourceId() {
  // 0 stays free for plays that belong to no source.
  static std::atomic<int> next{1};
  return next++;
}

}  // namespace

AudioSource::AudioSource() : sourceId_(NextSourceId()) {}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || mute) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + gameObject().path() + " is not active; '" + clip->name + "' not played");
    return;
  }
  Engine::Get().backend().audio().Play(std::move(clip), std::max(0.f, volumeScale * volume), sourceId_);
}

void AudioSource::Stop() { Engine::Get().backend().audio().Stop(sourceId_); }

}  // namespace engine
