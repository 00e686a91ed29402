/*
 * Numbers the interstitial placements from 0 to 12 explicitly, so reordering the lines changes no
 * value.
 */
#pragma once

namespace emberglen {

enum class InterstitialADPlcacement {
  Result = 0,
  Lobby = 1,
  LobbyTap = 2,
  CustomToLobby = 3,
  ResultToLobby = 4,
  LobbyStay = 5,
  Retry = 6,
  Listen = 7,
  PVPEnter = 8,
  PVPToLobby = 9,
  PVPReStart = 10,
  SpeedChallenge = 11,
  Test = 12
};

const char* ToString(InterstitialADPlcacement placement);

}  // namespace emberglen
