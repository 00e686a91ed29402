#include "song/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace emberglen {

void SoundManager::Awake() {
  MonoSingleton::Awake();
  audioSource = gameObject().AddComponent<engine::AudioSource>();
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetSFX(std::string_view type) {
  if (auto it = dicSFXList.find(type); it != dicSFXList.end()) return it->second;
  // Misses are remembered too, so a missing sample costs a lookup, not a disk probe, on every note.
  auto clip = engine::Resources::LoadClip(type);
  dicSFXList.emplace(std::string(type), clip);
  return clip;
}

void SoundManager::PlaySFX(std::string_view key) {
  if (!audioSource) return;
  if (auto clip = GetSFX(key)) audioSource->PlayOneShot(std::move(clip));
}

void SoundManager::StopSFX() {
  if (audioSource) audioSource->Stop();
}

}  // namespace emberglen
