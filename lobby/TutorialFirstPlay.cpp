#include "lobby/TutorialFirstPlay.h"

#include "frame/PopupManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongListScroll.h"

namespace emberglen {

void TutorialFirstPlay::TutorialStart() {
  PopupManager* popups = PopupManager::Instance();
  popups->CloseAllPopup();
  popups->Open(PopupType::PopupTutorialTileSelect, &TutorialFirstPlay::FocusFirstSong);
}

void TutorialFirstPlay::FocusFirstSong() {
  // The lobby owns its manager; outside it there is no list to point at.
  if (!LobbyManager::HasInstance()) return;
  SongListScroll* list = LobbyManager::Instance()->GetSongListScroll();
  if (!list) return;
  if (LobbySongButton* button = list->GetSongButton(0)) button->ShowFocus();
}

}  // namespace emberglen
