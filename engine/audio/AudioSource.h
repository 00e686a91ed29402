#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips on the audio device under its own source id. One-shots go to the mixer the moment
// they are asked for and ring out even if the source is disabled or destroyed; only Stop cuts them.
class AudioSource : public Behaviour {
 public:
  AudioSource();

  // Plays at `volumeScale` * volume. Silent while muted; refused (with a log line) while the source is
  // not active and enabled, so a hidden screen stays quiet.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
  // Cuts everything this source is playing.
  void Stop();

  int sourceId() const { return sourceId_; }

  float volume = 1.f;
  bool mute = false;

 private:
  int sourceId_;
};

}  // namespace engine
