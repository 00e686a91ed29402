// Opens the lobby of a returning player in a real window on the wall clock, flings its song list
// with the mouse again and again, and has the engine log the intervals between its presents:
// lobby_frames_tool LOG.jsonl. The log line is the engine's frame log (--frame-log).
#include <filesystem>
#include <iostream>
#include <string>

#include "app/FirstLoadObjectTemplate.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "frame/SceneClass.h"
#include "frame/SceneControlManager.h"
#include "lobby/SceneLobby.h"
#include "tests/lobby/LobbyInWindow.h"

namespace {

using namespace emberglen;

constexpr int kLobbyFrame = 2;
constexpr int kFirstFling = 90;
constexpr int kFlingEvery = 60;
constexpr int kDragFrames = 6;

// Goes to the lobby, then drags the song list up quickly and lets go, once a second: the list
// coasts between flings, so the lobby draws a new picture every frame, as it does under a player.
class Flinger : public engine::Behaviour {
 protected:
  void Update() override {
    ++frame_;
    if (frame_ == kLobbyFrame) {
      SceneControlManager::currentSceneType = SceneType::Title;
      SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::None, 0.f);
    }
    if (frame_ < kFirstFling) return;
    const int step = (frame_ - kFirstFling) % kFlingEvery;
    if (step > kDragFrames) return;
    const engine::Vector2 screen = engine::Platform::screenSize();
    const engine::Vector2 at{screen.x / 2.f, screen.y * (0.75f - 0.05f * static_cast<float>(step))};
    using Type = engine::PointerEvent::Type;
    const Type type = step == 0 ? Type::Down : step == kDragFrames ? Type::Up : Type::Move;
    engine::Input::HandlePointer({type, 0, at});
  }

 private:
  int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: lobby_frames_tool LOG.jsonl FRAMES\n";
    return 2;
  }
  const std::filesystem::path log = argv[1];
  std::string error;
  auto backend = engine::CreateDesktopBackend(engine::DesktopOptions{}, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = log.parent_path() / (log.stem().string() + "-data");
  std::error_code ignored;
  std::filesystem::remove_all(options.platform.dataFolder, ignored);
  options.frameLogPath = log;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);
  SceneLobby::Register();
  RegisterFirstLoadObjectTemplate();
  testing::StoreLobbyRecord("returning");
  SceneClass::LoadFirstObject();
  engine::GameObject* director = engine::GameObject::Create("Flinger");
  engine::DontDestroyOnLoad(director);
  director->AddComponent<Flinger>();
  return game.Run(std::stoi(argv[2]));
}
