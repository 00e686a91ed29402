// Opens the present-box popup over the lobby in a real window of WIDTH x HEIGHT and writes a PNG of
// it: presentbox_screenshot_tool OUT.png WIDTH HEIGHT BOXES [closed|opened] [SEED].
// "closed" (the default) is the popup as it opens; "opened" is after the tap, rewards in place.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/PopupManager.h"
#include "lobby/PopupOpenPresentBox.h"
#include "tests/lobby/LobbyInWindow.h"

using namespace emberglen;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: presentbox_screenshot_tool OUT.png WIDTH HEIGHT BOXES [closed|opened] [SEED]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const int boxes = std::stoi(argv[4]);
  const bool opened = argc > 5 && std::string(argv[5]) == "opened";
  auto window = testing::OpenWindowGame(std::stoi(argv[2]), std::stoi(argv[3]), out.parent_path() / (out.stem().string() + "-data"), "en",
                                             argc > 6 ? std::stoull(argv[6]) : 7);
  if (!window) return 1;
  engine::Engine& game = *window;

  testing::OpenLobby(game, "returning");
  auto* popup = dynamic_cast<PopupOpenPresentBox*>(PopupManager::Instance()->Open(PopupType::PopupOpenPresentBox));
  if (!popup) {
    std::cerr << "no present-box popup\n";
    return 1;
  }
  popup->SetData(boxes);
  testing::StepFor(game, 30);
  if (opened) {
    popup->TapPresentBox();
    testing::StepFor(game, 30);
  }
  game.ScheduleScreenshot(engine::Time::frameCount() + 2, out);
  testing::StepFor(game, 4);
  return std::filesystem::exists(out) ? 0 : 1;
}
