/*
 * Plays the clips SFXList finds by name on an audio source created in Awake; until then the
 * pointer is null and each call here does nothing.
 */
#include "song/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "song/SFXList.h"

namespace emberglen {

void SoundManager::Awake() {
  MonoSingleton::Awake();
  audioSource = gameObject().AddComponent<engine::AudioSource>();
}

void SoundManager::PlaySFX(std::string_view key) {
  if (!audioSource) return;
  if (auto clip = SFXList::Instance()->GetSFX(key)) audioSource->PlayOneShot(std::move(clip));
}

void SoundManager::ScheduleSFX(std::string_view key, engine::SampleTime start, int group) {
  if (!audioSource) return;
  // The group given here is the one CancelScheduled needs to take the clip back before it starts.
  if (auto clip = SFXList::Instance()->GetSFX(key)) audioSource->PlayScheduled(std::move(clip), start, group);
}

void SoundManager::CancelScheduled(int group) {
  if (audioSource) audioSource->CancelScheduled(group);
}

void SoundManager::StopSFX() {
  if (audioSource) audioSource->Stop();
}

}  // namespace emberglen
