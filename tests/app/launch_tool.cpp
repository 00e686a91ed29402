// One start of the game, headless, played through its real screens with one finger, printing
// what each screen showed as one JSON line per step:
//   launch_tool DATA_DIR ASSETS_DIR YYYY-MM-DD first|returning
// "first" goes from the title through the tutorial and the first run back to the lobby;
// "returning" goes from the title to the lobby and reports its popups. Exits 1 with a "stuck"
// line when a screen does not come.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/soak/HeadlessGame.h"
#include "app/soak/ScreenFinger.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/SceneLoading.h"
#include "game/common/AutoPlayer.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupOpenPresentBox.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "lobby/UpdateSongButton.h"

namespace {

using namespace emberglen;
using engine::GameObject;
using nlohmann::json;

// Plays one start of the game stage by stage: wait for a screen, print what it shows, tap on to
// the next. The first wait that runs out returns Stuck's status, so no later stage runs on a
// screen that never came. It borrows the game, which must outlive it.
class Launch {
 public:
  explicit Launch(app::HeadlessGame& game) : game_(game), finger_(game.backend()) {}

  int First() {
    if (!ReachLobby()) return Stuck("the lobby");
    // Null when another popup, or none, is on top; the line then shows an empty offer and the tap
    // below reports the failure.
    const auto* choice = dynamic_cast<PopupTutorialTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
    Print({{"step", "lobby"},
           {"popups", Popups()},
           {"offeredTiles", choice ? json(choice->tutorialTileIndex) : json::array()}});

    if (!TapInTop(PopupType::PopupTutorialTileSelect, "TutorialTile1")) return Stuck("the tutorial tile choice");
    if (!StepUntil([] { return TopIs(PopupType::PopupTutorialBloker); }, 100)) return Stuck("the tutorial blocker");
    Step(20);
    // The unchecked cast rests on the wait above, which ended with this popup on top.
    const auto* blocker = static_cast<PopupTutorialBlocker*>(PopupManager::Instance()->GetCurrentPopup());
    const LobbySongButton* first = SongListScroll::current ? SongListScroll::current->GetSongButton(0) : nullptr;
    if (!first) return Stuck("the first song card");
    // Both centres are printed so that the window's place can be compared with that of the first
    // song's play button.
    Print({{"step", "blocker"},
           {"popups", Popups()},
           {"selectedTile", PlayerDataManager::Instance()->GetSelectedTileID()},
           {"window", Point(app::ScreenFinger::ScreenCentre(*blocker->window))},
           {"playButton", Point(app::ScreenFinger::ScreenCentre(first->playButton->gameObject()))},
           {"firstSong", first->songData->id}});

    if (!TapInTop(PopupType::PopupTutorialBloker, "Window")) return Stuck("a tap in the tutorial window");
    // The loading panels can be gone by the time the game scene is ready, so these flags are
    // updated on every check of the wait and stay true once a panel has been seen.
    bool tutorialPanel = false;
    bool defaultPanel = false;
    const bool inGame = StepUntil(
        [&] {
          const SceneLoading* loading = SceneControlManager::Instance()->sceneLoading;
          tutorialPanel = tutorialPanel || loading->tutorialGamePlayPanel->gameObject().activeInHierarchy();
          defaultPanel = defaultPanel || loading->defaultPanel->gameObject().activeInHierarchy();
          // The manager can exist while the switch is still running, so both conditions must hold.
          return GameManager::HasInstance() && !SceneControlManager::Instance()->isSwitching();
        },
        1000);
    if (!inGame) return Stuck("the game scene");
    std::vector<std::string> startTiles;
    for (const Tile* tile : GameBoardManager::Instance()->createdTile) {
      if (tile->type != TileType::Start || !tile->gameObject().activeInHierarchy()) continue;
      const auto& mode = static_cast<const TileStart*>(tile)->mode;
      // A start tile without a mode, or with one other than Crown, is listed as Star.
      startTiles.push_back(mode && mode->type == ModeType::Crown ? "Crown" : "Star");
    }
    Print({{"step", "game"},
           {"tutorialLoading", tutorialPanel},
           {"defaultLoading", defaultPanel},
           {"startTiles", startTiles},
           {"song", GameManager::currentSong ? GameManager::currentSong->id : -1}});

    GameObject* bot = GameObject::Create("FirstRunBot");
    // Keeps the bot alive through a scene change, which is why it is destroyed by hand after the
    // result.
    engine::DontDestroyOnLoad(bot);
    bot->AddComponent<AutoPlayer>()->startMode = ModeType::Star;
    const bool result = StepUntil(
        [&] {
          // Checked before the popup handling below, so that the result itself is never tapped
          // away here.
          if (TopIs(PopupType::PopupGameResult)) return true;
          // Present boxes won on the way are opened and claimed with their own buttons, and the
          // announcements they raise closed.
          if (Popup* top = PopupManager::Instance()->GetCurrentPopup(); top && !finger_.busy()) {
            if (auto* boxes = dynamic_cast<PopupOpenPresentBox*>(top)) {
              // A box takes two taps on separate frames: the closed box first, then the claim
              // button once it reports itself opened. The busy check above keeps the second from
              // starting during the first.
              finger_.Tap(boxes->isOpened() ? boxes->claimButton->gameObject() : *boxes->closedBox);
            } else if (GameObject* close = Named(top->gameObject(), "CloseButton")) {
              finger_.Tap(*close);
            }
          }
          return false;
        },
        50 * 60 * 6);
    if (!result) return Stuck("the result");
    const GameManager& run = *GameManager::Instance();
    Print({{"step", "result"},
           {"popups", Popups()},
           {"ended", run.isEndGame},
           {"tier", run.currentTier},
           {"songPlayCount", run.songPlayCount},
           {"runs", PlayerDataManager::Instance()->GetSesseionPlayCount()}});
    engine::Destroy(bot);

    Step(80);
    if (!TapInTop(PopupType::PopupGameResult, "LobbyButton")) return Stuck("the result's lobby button");
    if (!ReachLobby()) return Stuck("the lobby after the run");
    Print({{"step", "lobbyAgain"}, {"popups", Popups()}});
    return 0;
  }

  // Only looks at the lobby and taps nothing. The song list stays empty unless the updated songs
  // popup is on top, and buttons that are hidden or have no song are left out.
  int Returning() {
    if (!ReachLobby()) return Stuck("the lobby");
    json shown = json::array();
    if (auto* popup = dynamic_cast<PopupShowUpdatedSongs*>(PopupManager::Instance()->GetCurrentPopup())) {
      for (const UpdateSongButton* button : popup->updateSongButtons) {
        if (button && button->gameObject().activeInHierarchy() && button->songData) shown.push_back(button->songData->id);
      }
    }
    Print({{"step", "lobby"},
           {"popups", Popups()},
           {"updatedSongs", shown},
           {"firstPlay", PlayerDataManager::Instance()->GetIsFirstPlay()}});
    return 0;
  }

 private:
  // The finger advances before the engine on each frame. Waiting has to go through here, because
  // stepping the engine alone would leave a started tap where it is.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      finger_.Advance();
      game_.engine().Step();
    }
  }

  // Checks before each frame and once more after the last, so a limit of 100 means at most 100
  // frames and 101 checks. Conditions may act as well as look, as the tapping ones do, and are not
  // called again once they return true.
  template <typename Predicate>
  bool StepUntil(Predicate condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  static bool TopIs(PopupType type) {
    return PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopupType() == type;
  }

  // The lobby shown and its opening sequence done: every automatic popup has had time to open.
  bool ReachLobby() {
    const bool shown = StepUntil(
        [] {
          return SceneLobby::IsCurrent() && SceneControlManager::HasInstance() &&
                 !SceneControlManager::Instance()->isSwitching();
        },
        1500);
    // These frames pass even when the wait failed; only the wait decides the answer.
    Step(60);
    return shown;
  }

  // Taps `name` in the top popup of `type` once it is on top and uncovered.
  bool TapInTop(PopupType type, std::string_view name) {
    // A tap that is refused, or a target not there yet, is tried again on the next frame. The
    // comma expression runs two more frames only after a tap was accepted and then yields true.
    // Success says nothing about what the tap caused, so callers wait for the next screen
    // themselves.
    return StepUntil(
               [&] {
                 if (!TopIs(type) || finger_.busy()) return false;
                 const GameObject& root = PopupManager::Instance()->GetCurrentPopup()->gameObject();
                 GameObject* target = Named(root, name);
                 return target && finger_.Tap(*target);
               },
               200) &&
           (Step(2), true);
  }

  // Searches depth first below root, which is itself not a candidate, and skips inactive objects.
  // With a repeated name, a match inside an earlier child wins over a later sibling.
  static GameObject* Named(const GameObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
      GameObject* child = root.GetChild(i);
      if (child->name() == name && child->activeInHierarchy()) return child;
      if (GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
  }

  // Needs an existing popup manager; Stuck, which can run before there is one, checks for that
  // first.
  static json Popups() {
    json types = json::array();
    for (const Popup* popup : PopupManager::Instance()->openedPopupList) types.push_back(ToString(popup->type));
    return types;
  }

  static json Point(engine::Vector2 p) { return json::array({p.x, p.y}); }

  // Ending with endl flushes each line, so a reader gets it as soon as the step is done.
  static void Print(const json& line) { std::cout << line.dump() << std::endl; }

  // Returns the tool's failure status, so a stage can print the line and leave in one statement.
  int Stuck(const std::string& waitingFor) {
    Print({{"step", "stuck"},
           {"waitingFor", waitingFor},
           {"scene", engine::SceneManager::activeSceneName()},
           {"popups", PopupManager::HasInstance() ? Popups() : json::array()}});
    return 1;
  }

  app::HeadlessGame& game_;
  app::ScreenFinger finger_;
};

}  // namespace

// Exits with 2 for bad arguments, 1 when the game does not start or gets stuck, and 0 when the
// whole path was played.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: launch_tool DATA_DIR ASSETS_DIR YYYY-MM-DD first|returning\n";
    return 2;
  }
  int year = 0, month = 0, day = 0;
  if (std::sscanf(argv[3], "%d-%d-%d", &year, &month, &day) != 3) return 2;
  const std::string kind = argv[4];
  // The clock, at ten in the morning of the given day, and the asset root are set before the game
  // is created, so its start already sees them.
  engine::Clock::SetLocal({year, month, day, 10, 0, 0});
  engine::Resources::SetRoot(argv[2]);
  engine::Log::SetStderrEnabled(false);
  int status = 1;
  {
    // The block destroys the game before the resource root is cleared below. Launch is declared
    // after the game and so goes first, as it holds a reference to it.
    app::HeadlessGame game({argv[1], "en", 7, true});
    if (!game.Start(std::cerr)) return 1;
    Launch launch(game);
    status = kind == "first" ? launch.First() : launch.Returning();
  }
  engine::Resources::SetRoot({});
  return status;
}
