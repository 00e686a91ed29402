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

  // A hand-edited file of four key names is a few dozen bytes.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // Reads the file; a missing file gives the defaults, a bad one (or anything but a regular file)
  // the defaults and a warning, and is left as it is.
  static LaneKeyBindings Load(const std::filesystem::path& file);
  // The file's text read as bindings, or none and why.
  static std::optional<LaneKeyBindings> Parse(std::string_view text, std::string& problem);
  static std::filesystem::path DefaultFile();
  static std::optional<engine::KeyCode> KeyFromName(std::string_view name);
  // The name KeyFromName reads, as the player sees it on the key; empty for a key it cannot read.
  static std::string KeyName(engine::KeyCode key);
};

}  // namespace emberglen
