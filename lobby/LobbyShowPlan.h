#pragma once

#include <optional>

#include "lobby/DailySpinAccessedBy.h"

namespace emberglen {

// The automatic popups of one showing of the lobby, decided from the player's progress and the
// two session flags, so the order of the show sequence stays apart from the choice of what opens.
struct LobbyShowPlan {
  // What the show sequence reads.
  struct Inputs {
    int dailySpinCount = 0;  // spins made today
    bool isFirstPlay = false;
    int sessionPlayCount = 0;  // runs started since launch
    int lastConnectVersion = 0;
    bool showedLobbyInSession = false;
    bool itemUpdatePopupShowed = false;
    bool hasUpdatedCustomizeItem = false;
  };

  // A day holds 11 spins: counts 0 to 10 leave one.
  static constexpr int kLastSpinCount = 10;

  std::optional<DailySpinAccessedBy> dailySpin;
  bool customizeItemUpdate = false;
  // Whether to look for songs added since the last connected version.
  bool updatedSongs = false;
  bool tutorial = false;

  static LobbyShowPlan Decide(const Inputs& in);
};

}  // namespace emberglen
