#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

// Lets the clip tables be searched with a string_view, so a lookup never builds a string.
struct ClipNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The name-to-clip table every sound of the game is played from.
class SFXList : public engine::MonoSingleton<SFXList> {
 public:
  // Every interface sound the game plays; the ones the app supplies are listed at creation.
  static const std::vector<std::string_view>& SFXNames();

  std::vector<std::shared_ptr<const engine::AudioClip>> listSFXClip;
  std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>, ClipNameHash, std::equal_to<>>
      dicSFXList;

  // The clip of that name, or none. Instrument samples are registered while the game runs, so a name
  // not in the table is asked of the resources and kept once found.
  std::shared_ptr<const engine::AudioClip> GetSFX(std::string_view type);

 protected:
  void Awake() override;

 private:
  // Forgets the remembered misses once clips may have arrived since.
  void ForgetStaleMisses();

  // Names with no clip, so a key an instrument lacks costs one hash per note rather than a disk
  // probe. Samples and interface sounds are rendered on a worker and registered a little later, so
  // misses are forgotten when the sample makers register more, or another scene loads.
  std::unordered_set<std::string, ClipNameHash, std::equal_to<>> missing_;
  std::string missingScene_;
  size_t missingDelivered_ = 0;
};

}  // namespace emberglen
