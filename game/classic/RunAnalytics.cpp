/*
 * Supplies the analytics with a report of the classic run. Awake hands over the function itself
 * and not a finished report, so the values are read from the managers when the function is called.
 * The subscription is kept in a field for the component's lifetime.
 */
#include "game/classic/RunAnalytics.h"

#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "services/AppEventManager.h"
#include "services/RunReport.h"

namespace emberglen {
namespace {

RunReport CurrentRun() {
  RunReport run;
  run.song = GameManager::currentSong;
  // Each manager is checked before use, since none need exist outside a run; its fields then keep
  // the report's defaults.
  if (GameManager::HasInstance()) {
    const GameManager* game = GameManager::Instance();
    run.mode = game->currentMode;
    run.tier = game->currentTier;
    run.score = game->currentScore;
    run.presentBoxCount = game->getPresentBoxCount;
    run.restartCount = game->restartCount;
    run.rewardedJewel = game->collectedJewel + game->GetRewardJewelCount();
  }
  if (GameBoardManager::HasInstance()) {
    const GameBoardManager* board = GameBoardManager::Instance();
    run.goalBPM = board->goalBPM;
    run.currentBPM = board->currentBPM;
  }
  return run;
}

}  // namespace

void RunAnalytics::Awake() {
  MonoSingleton::Awake();
  runGiven_ = AppEventManager::currentRun.Provide(CurrentRun);
}

}  // namespace emberglen
