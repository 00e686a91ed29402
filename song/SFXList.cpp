/*
 * Finds clips by name for playback, with a table of hits and a set of remembered misses in front
 * of the resources. Awake fills the table with what is already available; GetSFX adds later finds
 * and drops old misses first when the sample makers have delivered more or the scene has changed.
 */
#include "song/SFXList.h"

#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "song/SampleWorker.h"

namespace emberglen {

const std::vector<std::string_view>& SFXList::SFXNames() {
  static const std::vector<std::string_view> names = {
      "qorv_common_click",
      "qorv_lobby_play",
      "qorv_lobby_unlock",
      "qorv_lobby_jewel_get",
      "qorv_signal",
      "qorv_ingame_bonus_time_start",
      "qorv_ingame_bonus_time_tile_get",
      "qorv_ingame_revive",
      "qorv_ingame_count",
      "qorv_ingame_count_start",
      "qorv_result_popup_star_01",
      "qorv_result_popup_star_02",
      "qorv_result_popup_star_03",
      "qorv_result_popup_pink_star_01",
      "qorv_result_popup_pink_star_02",
      "qorv_result_popup_pink_star_03",
      "qorv_result_popup_unlock_tiles",
      "qorv_box_open",
      "qorv_spin_start",
      "qorv_spin_loop",
      "qorv_spin_loop_end",
      "qorv_spin_result",
  };
  return names;
}

// A sound still being rendered is skipped here without being recorded as missing, so GetSFX can
// pick it up later.
void SFXList::Awake() {
  MonoSingleton::Awake();
  for (std::string_view name : SFXNames()) {
    if (auto clip = engine::Resources::LoadClip(name)) listSFXClip.push_back(std::move(clip));
  }
  // If two clips share a name, the later one wins.
  for (const auto& clip : listSFXClip) dicSFXList.insert_or_assign(clip->name, clip);
}

// The order matters: stale misses are cleared before missing_ is consulted, or a clip registered
// since the last miss would stay unheard. Late finds go into dicSFXList only, not listSFXClip.
std::shared_ptr<const engine::AudioClip> SFXList::GetSFX(std::string_view type) {
  if (auto it = dicSFXList.find(type); it != dicSFXList.end()) return it->second;
  if (type.empty()) return nullptr;
  ForgetStaleMisses();
  if (missing_.contains(type)) return nullptr;
  auto clip = engine::Resources::LoadClip(type);
  if (clip) dicSFXList.emplace(std::string(type), clip);
  else missing_.emplace(type);
  return clip;
}

// The byte total serves as a change marker: a miss noted at 0 bytes is forgotten once 2000 are
// registered. HasInstance is asked first so that a lookup does not rely on either maker existing.
void SFXList::ForgetStaleMisses() {
  const size_t delivered = (InstrumentSamples::HasInstance() ? InstrumentSamples::Instance()->registeredBytes() : 0) +
                           (InterfaceSounds::HasInstance() ? InterfaceSounds::Instance()->registeredBytes() : 0);
  const std::string& scene = engine::SceneManager::activeSceneName();
  if (delivered == missingDelivered_ && scene == missingScene_) return;
  missing_.clear();
  missingDelivered_ = delivered;
  missingScene_ = scene;
}

}  // namespace emberglen
