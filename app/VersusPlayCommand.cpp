/*
 * Plays one versus match on a headless engine and prints its outcome as one JSON line. The command
 * builds the engine, checks the tables, registers what the scene needs and puts the bot on a
 * persistent object. It then steps frames until the reward popup is the current one, and reads the
 * figures from the match, board, popup and player objects, which are still alive at that point. It
 * returns 2 without the required tables, 1 when the reward is not reached and 0 otherwise.
 */
#include "app/VersusPlayCommand.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "app/ComposedParts.h"
#include "app/FirstLoadObjectTemplate.h"
#include "app/SoundLoadingStep.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "frame/PopupManager.h"
#include "game/common/AutoPlayer.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/PopupPVPGameResult.h"
#include "game/versus/ScenePVPGame.h"
#include "services/IRVManager.h"

namespace emberglen::app {
namespace {

// Thirty minutes of play at 50 frames a second: far beyond a match in which every opponent holds on.
constexpr int kMaxFrames = 50 * 60 * 30;

// Steps the game until the match manager exists. The sounds the scene waits for take real time to
// make, so the limit is 60 seconds on the clock and not a number of frames; these steps are not
// part of the reported frame count.
bool WaitForTheScene(engine::Engine& game) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!PVPGameManager::HasInstance()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool RewardShown() {
  return PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupPVPReward;
}

const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Normal: return "Normal";
    case Difficulty::Hard: return "Hard";
    default: return "Easy";
  }
}

// Searches the whole list of opened popups, because the reward popup is already the current one
// when this is called. Returns 0 when no result popup is open.
int PlayerPlace() {
  for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
    if (const auto* result = dynamic_cast<const PopupPVPGameResult*>(popup)) return result->myRank();
  }
  return 0;
}

void StageNetworkUp() {
  engine::InternetReachabilityVerifier::Options network;
  network.interfaceUp = [] { return true; };
  IRVManager::Instance()->Restart(network);
}

}  // namespace

int RunVersusPlayCommand(const CommandLine& options, std::ostream& out, std::ostream& err) {
  engine::EngineOptions engineOptions;
  engineOptions.platform.dataFolder = options.dataDir;
  engineOptions.platform.language = options.lang;
  engineOptions.seed = options.seed;
  engine::Engine game(std::make_unique<engine::HeadlessBackend>(), engineOptions);
  engine::InstallDefaultSystems(game);

  const GameDataManager& data = *GameDataManager::Instance();
  for (const std::string& problem : data.requiredTableProblems) err << "emberglen: game data: " << problem << "\n";
  if (!data.HasRequiredTables()) return 2;
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->isFirstPlay = false;
  StageNetworkUp();
  ScenePVPGame::Register();
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
  SoundLoadingStep::Begin(ScenePVPGame::kSceneName);
  engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(bot);
  bot->AddComponent<AutoPlayer>()->missAtRow = options.missAt;

  // Both balances are read before the first step, so the report can show what the match changed:
  // 120 jewels before and 150 after give a jewelsPaid of 30.
  const int tierScoreBefore = player->userData.pvpTierScore;
  const int jewelsBefore = player->GetOwnJewel();
  int frames = 0;
  if (WaitForTheScene(game)) {
    for (; frames < kMaxFrames && !RewardShown(); ++frames) game.Step();
  }
  // Catches both ways to fail: the scene never came, which leaves frames at 0, or the match used
  // up all 90000 frames.
  if (!RewardShown()) {
    err << "emberglen: the match did not reach its reward in " << frames << " frames\n";
    return 1;
  }

  const PVPGameManager& match = *PVPGameManager::Instance();
  nlohmann::json slots = nlohmann::json::array();
  for (const PVPUserProfile* slot : match.userProfile) {
    slots.push_back({{"mine", slot->isMyProfile}, {"score", slot->currentScore}, {"out", slot->isGameOver}});
  }
  const SongData& song = *PVPGameManager::currentSong;
  nlohmann::json line = {
      {"place", PlayerPlace()},
      {"slots", slots},
      {"songId", song.id},
      {"difficulty", DifficultyName(song.difficulty)},
      {"rowsPlayed", match.clearedRowCount},
      {"songRestarts", PVPGameBoardManager::Instance()->songClearCount},
      {"tierScoreBefore", tierScoreBefore},
      {"tierScoreAfter", player->userData.pvpTierScore},
      {"jewelsPaid", player->GetOwnJewel() - jewelsBefore},
      {"frames", frames},
  };
  out << line.dump() << "\n";
  return 0;
}

}  // namespace emberglen::app
