#pragma once

#include "frame/Popup.h"

namespace emberglen {

// The tile chooser; for now only its process-wide notice flags, which the lobby's tile-button mark
// follows.
class PopupTileSelect : public Popup {
 public:
  // A built-in tile was newly unlocked and the tile tab has not been looked at since.
  static inline bool showTileSelectNotice = false;
  // A design slot was added and the designs tab has not been looked at since.
  static inline bool showCustomTileSelectNotice = false;
};

}  // namespace emberglen
