// Plays a classic run with the bot in a real window and writes a PNG of the continue offer, of
// the result or of the pause, so the run's dialogs can be checked by eye:
//   result_screenshot_tool OUT.png offer|result|review|pause CHART [MISS_ROW] [LANG]
// "offer" misses at MISS_ROW and shoots 2.5 s into the countdown, once the give-up button shows; "result" plays the chart through
// (or gives up at MISS_ROW when given) and shoots once the result has faded in; "review" keeps
// the review prompt that a first cleared song with all its stars brings over the result; "pause"
// pauses the run as the back key does once it has scored 20 and shoots once the popup is open.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/ComposedParts.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/PopupManager.h"
#include "frame/UIManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/SceneGame.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "lobby/PopupOpenPresentBox.h"

namespace {

using namespace emberglen;

PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: result_screenshot_tool OUT.png offer|result|review CHART [MISS_ROW] [LANG]\n";
    return 2;
  }
  const std::string which = argv[2];
  const std::optional<int> missAt = argc > 4 && std::stoi(argv[4]) >= 0 ? std::optional<int>(std::stoi(argv[4])) : std::nullopt;
  std::string error;
  engine::DesktopOptions window;
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  window.fixedStep = 1.0 / 50;
  auto backend = engine::CreateDesktopBackend(window, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::temp_directory_path() / "emberglen-result-shot";
  std::filesystem::remove_all(options.platform.dataFolder);
  options.platform.language = argc > 5 ? argv[5] : "en";
  // The same run, and so the same picture, every time.
  options.seed = 7;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  PlayerDataManager::Instance()->isFirstPlay = false;
  // The result's recommended card is the lobby's song card, handed down as the app does.
  RegisterComposedParts();
  SceneGame::Register();
  SceneTestSong::Register();
  SceneTestSong::chartFile = argv[3];
  engine::SceneManager::LoadScene(SceneTestSong::kSceneName);
  engine::GameObject* players = engine::GameObject::Create("Players");
  engine::DontDestroyOnLoad(players);
  players->AddComponent<AutoPlayer>()->missAtRow = missAt;

  // A bound in seconds, not frames: frames that show nothing new are not drawn and take no time.
  constexpr double kMaxSeconds = 60 * 5;
  const auto wanted = which == "offer"   ? PopupType::PopupGameOver
                      : which == "pause" ? PopupType::PopupPause
                                         : PopupType::PopupGameResult;
  const double giveUp = game.backend().Seconds() + kMaxSeconds;
  bool late = false;
  while (TopType() != wanted && TopType() != PopupType::PopupGoToReview && !(late = game.backend().Seconds() > giveUp)) {
    game.Step();
    if (which == "pause" && GameManager::HasInstance() && GameManager::Instance()->currentScore >= 20) {
      GameManager::Instance()->PauseGame();
    }
    if (which != "offer" && TopType() == PopupType::PopupGameOver) {
      static_cast<PopupGameOver*>(PopupManager::Instance()->GetCurrentPopup())->GameOver();
    }
    // Boxes the bot picked up are opened and claimed; the result follows them.
    if (auto* boxes = dynamic_cast<PopupOpenPresentBox*>(PopupManager::Instance()->GetCurrentPopup())) {
      if (!boxes->isOpened()) {
        boxes->TapPresentBox();
      } else {
        boxes->OnBackButtonPress();
      }
    }
  }
  if (late) {
    std::cerr << "the run never reached the " << which << "\n";
    return 1;
  }
  if (which == "result" && TopType() == PopupType::PopupGoToReview) {
    PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
  }
  // The offer with its give-up button out; the result after its fade and the reward flight.
  const int settle = which == "offer" ? 125 : which == "pause" ? 30 : 200;
  game.ScheduleScreenshot(engine::Time::frameCount() + settle, argv[1]);
  game.Run(settle + 1);
  return std::filesystem::exists(argv[1]) ? 0 : 1;
}
