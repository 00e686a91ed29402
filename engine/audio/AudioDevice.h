#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// A frame of the device's sample clock: 0 is the first frame it mixed.
using SampleTime = int64_t;

// The sound output. Plays overlap and start on a frame of the device's own sample clock, so notes
// keep their spacing whatever the frame rate; a source id groups plays so they can be stopped
// together, a voice group holds scheduled plays that may be taken back before they start.
// Main thread.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // Frames per second of the sample clock.
  virtual int sampleRate() const = 0;
  // The first frame the mixer has not yet begun: the earliest a play asked for now can start on.
  virtual SampleTime NextFrame() const = 0;
  // Makes the clip ready for the mixer, so that no play of it has anything to convert.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) = 0;
  // Starts the clip on frame `start`, or on the next frame mixed if that one has gone. A non-zero
  // `group` lets CancelScheduled take the play back until it starts.
  virtual void PlayAt(std::shared_ptr<const AudioClip> clip, float volume, int sourceId, SampleTime start,
                      int group) = 0;
  // Drops the group's plays that have not started; those already sounding ring on.
  virtual void CancelScheduled(int group) = 0;
  // Cuts everything of the source, sounding or still to start.
  virtual void Stop(int sourceId) = 0;

  // As soon as the mixer can.
  void Play(std::shared_ptr<const AudioClip> clip, float volume, int sourceId) {
    PlayAt(std::move(clip), volume, sourceId, NextFrame(), 0);
  }
};

}  // namespace engine
