#pragma once

#include <vector>

#include "engine/core/MonoSingleton.h"
#include "lobby/DailySpinAccessedBy.h"
#include "lobby/NoticeMark.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace emberglen {

class SongListScroll;
class TileIcon;

// The lobby's controls and notices, owned by the lobby scene (SceneLobby::Build makes it; a manager
// made on demand elsewhere only keeps the marks' states). Its buttons are "TileSelectButton",
// "CustomizeButton", "DailySpinButton", "ShareButton", "PVPButton", and the floating "SpeedChallengeButton".
class LobbyManager : public engine::MonoSingleton<LobbyManager> {
 public:
  // Lobby taps since the last lobby-tap interstitial was shown; outlives the lobby scene.
  static inline int lobbyTapCount = 0;
  static constexpr int showInterstitialTapCount = 4;

  TileIcon* tileIcon = nullptr;
  engine::Text* tileNameText = nullptr;
  // The selected tile number the icon shows.
  int selectedTileIcon = 0;
  NoticeMark tileSelectNotice;
  NoticeMark dailySpinNotice;
  NoticeMark customizeNotice;
  NoticeMark newSongsNotice;
  // The lobby's own layer; the tile editor switches it off while it covers the lobby.
  engine::Canvas* lobbyCamera = nullptr;
  SongListScroll* songListScroll = nullptr;

  // The selected design: a player design (number above 9999) by its name and drawing, else the
  // tile row by its localised name ("Tile_Name_<id>") and picture.
  void SetSelectedTileIcon();
  // On while a new built-in tile or a new design slot waits to be looked at.
  void SetSelectButtonNotice();
  // On while no spin has been made today.
  void SetDailySpinNotice();
  // On while the new-songs tab has not been opened since new songs arrived.
  void SetNewSongsNotice();
  // On while new editor items wait to be looked at, or the editor has never been opened.
  void SetCustomizeNotice();
  void RefreshSongList();

  SongListScroll* GetSongListScroll() const { return songListScroll; }
  engine::Canvas* GetLobbyCamera() const { return lobbyCamera; }
  void OnOffLobbyCamera(bool isOn);

  // Counts a lobby tap; from the fourth on asks for the LobbyTap interstitial and starts counting
  // again only when one was shown.
  static void ShowLobbyTapInterstitial();

  void OpenPopupTileSelect();
  void OpenCustomaizePopup();
  void OpenDailySpinPopup(DailySpinAccessedBy accessedBy);
  void OpenShareGamePopup();
  // Versus and speed challenge need the network; without it the Network_Disconnected warning opens
  // and the lobby stays.
  void GoToPVPGame();
  void GoToSpeedChallenge();
  void OpenDailyMissionPopup();

  // Every status but Offline counts as reachable.
  static bool IsNetworkReachable();

 protected:
  // Reports the first touch of the lobby to the first-launch funnel.
  void Update() override;

 private:
  // Fingers down at the last frame, so a tap pressed and released within one frame still counts.
  std::vector<int> fingersDown_;
  std::vector<int> fingersSeen_;
};

}  // namespace emberglen
