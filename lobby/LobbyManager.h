#pragma once

#include "frame/MonoSingleton.h"

namespace emberglen {

// The lobby's marks and selected-tile icon. Each Set call works out what the lobby shows from the
// player's progress; the lobby draws from these fields.
class LobbyManager : public MonoSingleton<LobbyManager> {
 public:
  bool newSongsNotice = false;
  bool selectButtonNotice = false;
  bool customizeNotice = false;
  int selectedTileIcon = 0;  // the selected tile number the icon shows

  // On while the new-songs tab has not been opened since new songs arrived.
  void SetNewSongsNotice();
  void SetSelectedTileIcon();
  // On while a new built-in tile or a new design slot waits to be looked at.
  void SetSelectButtonNotice();
  // On while new editor items wait to be looked at, or the editor has never been opened.
  void SetCustomizeNotice();
};

}  // namespace emberglen
