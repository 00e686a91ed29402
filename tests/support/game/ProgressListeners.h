#pragma once

#include "customize/CustomizeProgressListener.h"
#include "frame/UIManager.h"
#include "lobby/LobbyProgressListener.h"
#include "services/AppEventManager.h"

namespace emberglen::testing {

// The persistent set's listeners to the player record: the screen overlays, the analytics, the
// lobby's and the tile editor's. A test without the set brings them up to see what a gain causes.
inline void StartProgressListeners() {
  UIManager::Instance();
  AppEventManager::Instance();
  LobbyProgressListener::Instance();
  CustomizeProgressListener::Instance();
}

}  // namespace emberglen::testing
