// Plays a versus match with the bot in a real window and writes PNGs of its moments, so the match
// can be checked by eye:
//   versus_screenshot_tool OUT_DIR flow|result [SEED]
// "flow" never misses and shoots the room filling, the count-down, the match in play and the
// announcement of the song starting over faster; "result" misses early and shoots the result with
// an opponent still playing, then the reward popup with its trophy.
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/PopupManager.h"
#include "game/common/AutoPlayer.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/PVPWaitingPanel.h"
#include "game/versus/PopupPVPGameResult.h"
#include "game/versus/ScenePVPGame.h"
#include "services/IRVManager.h"

namespace {

using namespace emberglen;

constexpr int kMaxFrames = 50 * 60 * 10;

// Steps until `moment` holds, then `settle` frames more, and writes the window to `file`.
bool Shoot(engine::Engine& game, const std::function<bool()>& moment, int settle, const std::filesystem::path& file) {
  std::filesystem::remove(file);
  int frame = 0;
  for (; frame < kMaxFrames && !moment(); ++frame) game.Step();
  if (frame == kMaxFrames) {
    std::cerr << "the match never reached the moment of " << file.filename() << "\n";
    return false;
  }
  game.ScheduleScreenshot(engine::Time::frameCount() + settle, file);
  for (int i = 0; i <= settle + 1 && !std::filesystem::exists(file); ++i) game.Step();
  return std::filesystem::exists(file);
}

PVPGameManager* Match() { return PVPGameManager::HasInstance() ? PVPGameManager::Instance() : nullptr; }

bool Waiting() {
  const PVPGameManager* match = Match();
  if (!match || match->myProfilePosition < 0) return false;
  for (const PVPUserProfile* slot : match->userProfile) {
    if (slot->waitingPanel->activeSelf()) return match->myProfilePosition < 3;
  }
  return false;
}

PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }

// The result most of the way through its fade-in, before the reward comes over it.
bool ResultAlmostIn() {
  const auto* result = dynamic_cast<const PopupPVPGameResult*>(PopupManager::Instance()->GetCurrentPopup());
  return result && result->canvas->alpha >= 0.6f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: versus_screenshot_tool OUT_DIR flow|result [SEED]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string which = argv[2];
  std::string error;
  engine::DesktopOptions window;
  // Each frame is a fiftieth of a second of the game's clock: a frame that shows nothing new is not
  // waited for, so a bound in frames would otherwise pass in moments of the match's time.
  window.fixedStep = 1.0 / 50;
  auto backend = engine::CreateDesktopBackend(window, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::temp_directory_path() / "emberglen-versus-shot";
  std::filesystem::remove_all(options.platform.dataFolder);
  options.platform.language = "en";
  options.seed = argc > 3 ? std::stoull(argv[3]) : 3;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  engine::InternetReachabilityVerifier::Options network;
  network.interfaceUp = [] { return true; };
  IRVManager::Instance()->Restart(network);
  PlayerDataManager::Instance()->isFirstPlay = false;
  ScenePVPGame::Register();
  engine::SceneManager::LoadScene(ScenePVPGame::kSceneName);
  engine::GameObject* players = engine::GameObject::Create("Players");
  engine::DontDestroyOnLoad(players);
  auto* bot = players->AddComponent<AutoPlayer>();
  std::filesystem::create_directories(out);

  if (which == "flow") {
    const bool shot =
        Shoot(game, Waiting, 20, out / "versus-room.png") &&
        Shoot(game, [] { return Match()->pvpWaitingPanel->waitText->text == "2"; }, 8, out / "versus-countdown.png") &&
        Shoot(game, [] { return Match()->isPlaying; }, 50 * 6, out / "versus-play.png") &&
        Shoot(game, [] { return PVPGameBoardManager::Instance()->songClearCount == 1; }, 12, out / "versus-faster.png");
    return shot ? 0 : 1;
  }
  bot->missAtRow = 8;
  const bool shot =
      Shoot(game, ResultAlmostIn, 2, out / "versus-result.png") &&
      Shoot(game, [] { return TopType() == PopupType::PopupPVPReward; }, 30, out / "versus-reward.png");
  return shot ? 0 : 1;
}
