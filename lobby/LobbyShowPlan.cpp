#include "lobby/LobbyShowPlan.h"

namespace emberglen {

LobbyShowPlan LobbyShowPlan::Decide(const Inputs& in) {
  LobbyShowPlan plan;
  // A first-launch player meets the spin only after a first run, not over the tutorial.
  if (in.dailySpinCount <= kLastSpinCount && (!in.isFirstPlay || in.sessionPlayCount > 0)) {
    plan.dailySpin = in.showedLobbyInSession ? DailySpinAccessedBy::AutoPopup : DailySpinAccessedBy::FirstPopup;
  }
  plan.customizeItemUpdate = !in.itemUpdatePopupShowed && in.hasUpdatedCustomizeItem;
  plan.updatedSongs = !in.isFirstPlay && in.lastConnectVersion != 0 && !in.showedLobbyInSession;
  plan.tutorial = in.isFirstPlay && !in.showedLobbyInSession;
  return plan;
}

}  // namespace emberglen
