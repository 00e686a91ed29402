#pragma once

namespace emberglen {

// Where the tile editor was opened from, for analytics.
enum class OpenPopupCustomizeWhere { LOBBY = 0, TILE_TAP = 1 };

constexpr const char* ToString(OpenPopupCustomizeWhere where) {
  return where == OpenPopupCustomizeWhere::LOBBY ? "LOBBY" : "TILE_TAP";
}

}  // namespace emberglen
