/*
 * Names interstitial placements through one switch, where each string matches its enumerator's
 * spelling.
 */
#include "services/InterstitialADPlcacement.h"

namespace emberglen {

const char* ToString(InterstitialADPlcacement placement) {
  switch (placement) {
    case InterstitialADPlcacement::Result: return "Result";
    case InterstitialADPlcacement::Lobby: return "Lobby";
    case InterstitialADPlcacement::LobbyTap: return "LobbyTap";
    case InterstitialADPlcacement::CustomToLobby: return "CustomToLobby";
    case InterstitialADPlcacement::ResultToLobby: return "ResultToLobby";
    case InterstitialADPlcacement::LobbyStay: return "LobbyStay";
    case InterstitialADPlcacement::Retry: return "Retry";
    case InterstitialADPlcacement::Listen: return "Listen";
    case InterstitialADPlcacement::PVPEnter: return "PVPEnter";
    case InterstitialADPlcacement::PVPToLobby: return "PVPToLobby";
    case InterstitialADPlcacement::PVPReStart: return "PVPReStart";
    case InterstitialADPlcacement::SpeedChallenge: return "SpeedChallenge";
    case InterstitialADPlcacement::Test: return "Test";
  }
  // Reached only by a value outside the enumerators, such as 13 cast to the type, which then reads
  // as Test. Leaving out a default label lets a compiler warn when a new enumerator has no name
  // here.
  return "Test";
}

}  // namespace emberglen
