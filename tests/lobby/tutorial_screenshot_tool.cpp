// Draws the first-launch tutorial in a real window and writes a PNG, so its look can be checked by
// eye: tutorial_screenshot_tool OUT.png [lobby-]tileselect|[lobby-]blocker [WIDTH HEIGHT [LANG]].
// Plain modes draw over a lobby stand-in (the title sky and the real song panel) and open the
// tutorial themselves; "lobby-" modes open the real lobby scene on a new record, which starts it.
// It prints the window rects of the tile entries or of the blocker's window, so a test can read
// the picture at them.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/FirstLoadObjectTemplate.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "frame/SceneClass.h"
#include "frame/TitleBackdrop.h"
#include "lobby/LobbyManager.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "lobby/TutorialFirstPlay.h"

namespace {

using namespace emberglen;

class StandInLobby : public SceneClass {};

// Plays the tutorial's steps at set frames of one run of the engine: the tile choice opens once the
// lobby has laid out, and for "blocker" the first tile is picked once the choice has grown in.
class TutorialDirector : public engine::Behaviour {
 public:
  bool pickTile = false;
  bool startTutorial = true;

 protected:
  void Update() override {
    ++frame_;
    if (frame_ == kOpenFrame && startTutorial) TutorialFirstPlay::TutorialStart();
    Popup* top = PopupManager::Instance()->GetCurrentPopup();
    if (frame_ == kPickFrame && pickTile) {
      if (auto* choice = dynamic_cast<PopupTutorialTileSelect*>(top)) choice->SelectTile(0);
    }
    if (frame_ != kReportFrame) return;
    if (auto* choice = dynamic_cast<PopupTutorialTileSelect*>(top)) {
      for (engine::Button* entry : choice->tileButtons) Report(entry->gameObject().name(), &entry->gameObject());
    }
    if (auto* blocker = dynamic_cast<PopupTutorialBlocker*>(top)) Report("Window", blocker->window);
  }

 private:
  // "<name> left top width height" in window pixels, origin top left, for the test to look at.
  static void Report(const std::string& name, engine::GameObject* o) {
    const engine::Rect r = o->transform().worldRect();
    const engine::Vector2 canvas = PopupManager::Instance()->popupParent->transform().rect().size();
    const engine::Vector2 screen = engine::Platform::screenSize();
    const float sx = screen.x / canvas.x, sy = screen.y / canvas.y;
    std::cout << name << ' ' << r.xMin() * sx << ' ' << (canvas.y - r.yMax()) * sy << ' ' << r.width * sx << ' '
              << r.height * sy << std::endl;
  }

  static constexpr int kOpenFrame = 5;
  static constexpr int kPickFrame = 40;
  static constexpr int kReportFrame = 60;
  int frame_ = 0;
};

void BuildLobbyStandIn() {
  engine::GameObject* canvas = engine::GameObject::Create("Lobby");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<DynamicCanvasScaler>();
  TitleBackdrop::Build(canvas);
  engine::GameObject* panel = engine::GameObject::Create("SongPanel", canvas);
  panel->transform().Stretch();
  panel->transform().anchorMax = {1.f, 0.8f};
  LobbyManager* lobby = canvas->AddComponent<LobbyManager>();
  lobby->songListScroll = SongListScroll::Create(panel);
  canvas->AddComponent<StandInLobby>();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tutorial_screenshot_tool OUT.png [lobby-]tileselect|[lobby-]blocker [WIDTH HEIGHT [LANG]]\n";
    return 2;
  }
  const std::string which = argv[2];
  engine::DesktopOptions window;
  if (argc > 4) {
    window.width = std::stoi(argv[3]);
    window.height = std::stoi(argv[4]);
  }
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  window.fixedStep = 1.0 / 50;
  std::string error;
  auto backend = engine::CreateDesktopBackend(window, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  // A fresh record beside the picture, so parallel runs never share one.
  const std::filesystem::path out = argv[1];
  const auto data = out.parent_path() / ("data-" + out.stem().string());
  std::filesystem::remove_all(data);
  engine::EngineOptions options;
  options.platform.dataFolder = data;
  options.platform.language = argc > 5 ? argv[5] : "en";
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  const bool realLobby = which.starts_with("lobby-");
  if (realLobby) {
    RegisterFirstLoadObjectTemplate();
    SceneLobby::Register();
    engine::SceneManager::LoadScene(SceneLobby::kSceneName);
  } else {
    BuildLobbyStandIn();
    PlayerDataManager::Instance()->isFirstPlay = true;
  }
  engine::GameObject* director = engine::GameObject::Create("TutorialDirector");
  engine::DontDestroyOnLoad(director);
  auto* steps = director->AddComponent<TutorialDirector>();
  steps->pickTile = which.ends_with("blocker");
  steps->startTutorial = !realLobby;
  game.ScheduleScreenshot(70, argv[1]);
  game.Run(71);
  return std::filesystem::exists(argv[1]) ? 0 : 1;
}
