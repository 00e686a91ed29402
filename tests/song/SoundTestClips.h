#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/resources/Resources.h"

namespace emberglen::testing {

// A few samples under `name`, registered so lookups by that name succeed as with real clips.
inline void RegisterClips(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(480, 1000);
    engine::Resources::RegisterClip(name, std::move(clip));
  }
}

// The clip names of the recorded plays, in order.
inline std::vector<std::string> Names(const std::vector<engine::RecordedSound>& plays) {
  std::vector<std::string> names;
  for (const auto& play : plays) names.push_back(play.clip);
  return names;
}

// The first recorded play of `clip`, or nullptr.
inline const engine::RecordedSound* FirstPlay(const std::vector<engine::RecordedSound>& plays,
                                             const std::string& clip) {
  auto it = std::find_if(plays.begin(), plays.end(), [&](const auto& play) { return play.clip == clip; });
  return it == plays.end() ? nullptr : &*it;
}

}  // namespace emberglen::testing
