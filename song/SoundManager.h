#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "frame/MonoSingleton.h"

namespace engine {
class AudioSource;
}

namespace emberglen {

// Every sound of the game: one-shot clips looked up by name, played on one audio source.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  engine::AudioSource* audioSource = nullptr;

  // A name without a clip plays nothing.
  void PlaySFX(std::string_view key);
  void StopSFX();
  // The clip of that name, or none. Each name is resolved once; later calls only hash it.
  std::shared_ptr<const engine::AudioClip> GetSFX(std::string_view type);

 protected:
  void Awake() override;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>, NameHash, std::equal_to<>> dicSFXList;
};

}  // namespace emberglen
