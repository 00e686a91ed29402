#pragma once

#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/core/MonoSingleton.h"

namespace engine {
class AudioSource;
}

namespace emberglen {

// Every sound of the game: one-shot clips looked up by name in SFXList, played on one audio source.
class SoundManager : public engine::MonoSingleton<SoundManager> {
 public:
  engine::AudioSource* audioSource = nullptr;

  // Overlaps whatever is playing. A name without a clip plays nothing.
  void PlaySFX(std::string_view key);
  // The same, starting on frame `start` of the mixer's sample clock, in voice group `group`.
  void ScheduleSFX(std::string_view key, engine::SampleTime start, int group);
  // Takes back the group's clips that have not started.
  void CancelScheduled(int group);
  void StopSFX();

 protected:
  void Awake() override;
};

}  // namespace emberglen
