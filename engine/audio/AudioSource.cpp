/*
 * Passes play, cancel and stop requests to the backend's audio device, tagging plays with this
 * source's id. Both play methods go through CanPlay and read the volume at the moment of the call,
 * so later changes to it or to mute don't touch a play already handed over. Cancelling and
 * stopping skip that check, so a disabled source can still be silenced.
 */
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

IAudioDevice& Device() { return Engine::Get().backend().audio(); }

}  // namespace

AudioSource::AudioSource() : sourceId_(NextSourceId()) {}

// Mute is tested first, so a source that is both muted and inactive is refused without a warning.
bool AudioSource::CanPlay(const AudioClip& clip) const {
  if (mute) return false;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + gameObject().path() + " is not active; '" + clip.name + "' not played");
    return false;
  }
  return true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay(*clip)) return;
  // Only the lower bound is applied here: a scale of 3 at volume 0.5 reaches the device as 1.5.
  Device().Play(std::move(clip), std::max(0.f, volumeScale * volume), sourceId_);
}

void AudioSource::PlayScheduled(std::shared_ptr<const AudioClip> clip, SampleTime start, int group,
                                float volumeScale) {
  if (!clip || !CanPlay(*clip)) return;
  Device().PlayAt(std::move(clip), std::max(0.f, volumeScale * volume), sourceId_, start, group);
}

void AudioSource::CancelScheduled(int group) { Device().CancelScheduled(group); }

void AudioSource::Stop() { Device().Stop(sourceId_); }

SampleTime AudioSource::NextFrame() { return Device().NextFrame(); }

int AudioSource::SampleRate() { return Device().sampleRate(); }

int AudioSource::NewGroup() {
  // 0 is no group.
  static std::atomic<int> next{1};
  return next++;
}

}  // namespace engine
