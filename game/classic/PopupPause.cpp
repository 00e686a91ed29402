/*
 * Closes the pause popup and, for the lobby, also leaves the run.
 */
#include "game/classic/PopupPause.h"

#include "game/classic/GameManager.h"

namespace emberglen {

void PopupPause::Resume() { OnPopupClose(); }

void PopupPause::GoToLobby() {
  OnPopupClose();
  if (GameManager::HasInstance()) GameManager::Instance()->LeaveRun();
}

}  // namespace emberglen
