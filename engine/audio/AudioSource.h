#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips on the audio device under its own source id. One-shots go to the mixer the moment
// they are asked for and ring out even if the source is disabled or destroyed; only Stop cuts them.
class AudioSource : public Behaviour {
 public:
  AudioSource();

  // Plays at `volumeScale` * volume as soon as the mixer can. Silent while muted; refused (with a
  // log line) while the source is not active and enabled, so a hidden screen stays quiet.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
  // The same, starting on frame `start` of the device's sample clock; CancelScheduled(group) takes
  // it back until then.
  void PlayScheduled(std::shared_ptr<const AudioClip> clip, SampleTime start, int group, float volumeScale = 1.f);
  void CancelScheduled(int group);
  // Cuts everything this source is playing or has scheduled.
  void Stop();

  int sourceId() const { return sourceId_; }

  // The device's sample clock: the earliest frame a play asked for now starts on, and its rate.
  static SampleTime NextFrame();
  static int SampleRate();
  // A voice group no other scheduled play belongs to.
  static int NewGroup();

  float volume = 1.f;
  bool mute = false;

 private:
  bool CanPlay(const AudioClip& clip) const;

  int sourceId_;
};

}  // namespace engine
