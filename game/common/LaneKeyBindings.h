#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputEvents.h"

namespace emberglen {

// The keys that touch the board's columns on a desktop, left to right. Kept in "controls.json" in
// the data folder ({"lanes": ["D", "F", "J", "K"]}) so players can rebind them; keys are physical
// positions, so the default sits under the fingers on any layout.
struct LaneKeyBindings {
  static constexpr int kLanes = 4;
  std::array<engine::KeyCode, kLanes> lanes{engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                            engine::KeyCode::K};

  // The column a key touches, if any.
  std::optional<int> LaneOf(engine::KeyCode key) const;

  // Reads the file; a missing file gives the defaults, a bad one the defaults and a warning.
  static LaneKeyBindings Load(const std::filesystem::path& file);
  static std::filesystem::path DefaultFile();
  static std::optional<engine::KeyCode> KeyFromName(std::string_view name);
  // The name KeyFromName reads, as the player sees it on the key; empty for a key it cannot read.
  static std::string KeyName(engine::KeyCode key);
};

}  // namespace emberglen
