#pragma once

#include "frame/Popup.h"

namespace emberglen {

// Over a paused run. Resume only closes it: the restart tile laid by the pause is the one way back
// into the run, as after any pause. The lobby ends the run unfinished.
class PopupPause : public Popup {
 public:
  void Resume();
  void GoToLobby();

  static void RegisterTemplate();
};

}  // namespace emberglen
