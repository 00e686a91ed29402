#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound output. Plays overlap; a source id groups plays so they can be stopped together.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual void Play(std::shared_ptr<const AudioClip> clip, float volume, int sourceId) = 0;
  virtual void Stop(int sourceId) = 0;
};

}  // namespace engine
