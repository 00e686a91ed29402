// Draws a generic popup over a plain scene in a real window and writes a PNG of it, so the shared
// dialog look can be checked by eye: popup_screenshot_tool OUT.png warning|common [LANG].
#include <filesystem>
#include <iostream>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupCommon.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "frame/PopupWarning.h"
#include "frame/SceneClass.h"
#include "frame/UIManager.h"

namespace {

using namespace emberglen;

// Adds nothing to SceneClass; it gives the canvas a scene component with no game logic of its own.
class PlainScene : public SceneClass {};

// A stand-in screen: the board's night colour, a heading and four lanes, so the dimming shows.
void BuildPlainScene() {
  engine::GameObject* canvas = engine::GameObject::Create("Scene");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::Image>()->color = Palette::Get(Hue::Board);
  for (int lane = 0; lane < 4; ++lane) {
    engine::GameObject* column = engine::GameObject::Create("Lane", canvas);
    // Anchors are fractions of the canvas, so the lanes follow its size. Lane 2 runs from 0.5 to
    // 0.745, and the 0.005 left before lane 3 shows the board colour as a thin gap.
    column->transform().anchorMin = {0.25f * static_cast<float>(lane), 0.f};
    column->transform().anchorMax = {0.25f * static_cast<float>(lane) + 0.245f, 1.f};
    column->transform().sizeDelta = {};
    column->AddComponent<engine::Image>()->color = Palette::Get(Hue::BoardLane);
  }
  PopupStyle::Label(canvas, "Heading", {0.f, 700.f}, {900.f, 120.f}, 90.f, Palette::Get(Hue::Glow))->text = "Emberglen";
  canvas->AddComponent<PlainScene>();
}

}  // namespace

int main(int argc, char** argv) {
  // The output path and the popup kind are both required and only the language may be left out.
  // Exit code 2 means wrong usage, 1 means no window or no picture.
  if (argc < 3) {
    std::cerr << "usage: popup_screenshot_tool OUT.png warning|common [LANG]\n";
    return 2;
  }
  const std::string which = argv[2];
  std::string error;
  auto backend = engine::CreateDesktopBackend({}, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  // A temp folder of its own keeps what the engine stores here apart from the game's real data.
  options.platform.dataFolder = std::filesystem::temp_directory_path() / "emberglen-popup-shot";
  options.platform.language = argc > 3 ? argv[3] : "en";
  // The engine takes the backend over, so the local pointer is null from here on.
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  BuildPlainScene();
  UIManager::Instance()->SetJewelText(1250);
  PopupManager* popups = PopupManager::Instance();
  // Any second argument other than "warning" shows the common popup. The casts are unchecked: each
  // relies on the PopupType passed to Open matching the class named in the cast, so change the two
  // together.
  if (which == "warning") {
    static_cast<PopupWarning*>(popups->Open(PopupType::PopupWarning))->SetData(WarningMessageType::Ads_Not_Loaded);
  } else {
    static_cast<PopupCommon*>(popups->Open(PopupType::PopupCommon))->SetData(QuestionMessageType::Quit_Game, {});
  }
  // The run is one frame longer than the frame the picture is asked for, so that frame is reached
  // before the loop ends. The frames before it give the popup time to open and settle.
  game.ScheduleScreenshot(30, argv[1]);
  game.Run(31);
  return std::filesystem::exists(argv[1]) ? 0 : 1;
}
