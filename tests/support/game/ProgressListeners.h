#pragma once

#include "customize/CustomizeProgressListener.h"
#include "frame/UIManager.h"
#include "game/classic/RunAnalytics.h"
#include "lobby/LobbyProgressListener.h"
#include "services/AppEventManager.h"

namespace emberglen::testing {

// The persistent set's listeners to the player record and the run: the screen overlays, the
// analytics and what they report of the run, the lobby's and the tile editor's. A test without the
// set brings them up to see what a gain or a run causes.
inline void StartProgressListeners() {
  UIManager::Instance();
  AppEventManager::Instance();
  RunAnalytics::Instance();
  LobbyProgressListener::Instance();
  CustomizeProgressListener::Instance();
}

}  // namespace emberglen::testing
