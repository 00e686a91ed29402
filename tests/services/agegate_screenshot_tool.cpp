// Draws the age gate in a real window as a first start would show it (asked for by a local server)
// and writes a PNG of it: agegate_screenshot_tool OUT.png LANG [AGE].
// AGE is typed into the field. Exits 3 when any label holds a character no font draws, and 4 when the table
// lacks one of the gate's texts, naming them.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/SceneTitle.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/MissingGlyphs.h"

namespace {

using namespace emberglen;

// A stand-in for the title screen behind the gate, so the dimming shows.
void BuildTitleBackdrop() {
  engine::GameObject* canvas = engine::GameObject::Create("Title");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::Image>()->color = Palette::Get(Hue::Board);
  PopupStyle::Label(canvas, "Heading", {0.f, 700.f}, {900.f, 160.f}, 120.f, Palette::Get(Hue::Glow))->text = "Emberglen";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: agegate_screenshot_tool OUT.png LANG [AGE]\n";
    return 2;
  }
  std::string error;
  engine::DesktopOptions window;
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  window.fixedStep = 1.0 / 50;
  auto backend = engine::CreateDesktopBackend(window, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::testing::LocalHttpServer server;
  server.Route("/age-gate", engine::testing::HttpReply::Ok(R"({"popup_on_android":1,"popup_on_ios":1})"));

  engine::EngineOptions options;
  // Beside the picture, so runs side by side never share a preferences store.
  const std::filesystem::path out = argv[1];
  options.platform.dataFolder = out.parent_path() / (out.stem().string() + "-data");
  std::error_code ignored;
  std::filesystem::remove_all(options.platform.dataFolder, ignored);
  options.platform.language = argv[2];
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  BuildTitleBackdrop();
  SceneTitle::isInitComplete = true;
  PopupOvGoogleFamiliesPolicy::RegisterTemplate();
  engine::GameObject* root = engine::Templates::Instantiate(PopupOvGoogleFamiliesPolicy::kTemplateName);
  auto* gate = root->GetComponent<PopupOvGoogleFamiliesPolicy>();
  gate->ServerURL = server.Url("/age-gate");
  gate->URLOutLinkForPP = "https://policies.emberglen.test/privacy";
  gate->URLOutLinkForTS = "https://policies.emberglen.test/terms";
  for (const char* name : {"ButtonPrivacyPolicy", "ButtonTermsOfService"}) {
    gate->ObjView->Find(std::string("Panel/Card/") + name)->SetActive(true);
  }
  // Frames go by faster than the local server answers, so the window is stepped by hand.
  for (int frame = 0; frame < 500 && !gate->ObjView->activeInHierarchy(); ++frame) {
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!gate->ObjView->activeInHierarchy()) {
    std::cerr << "the gate did not open\n";
    return 1;
  }
  if (argc > 3) gate->InputAge->SetText(argv[3]);
  game.ScheduleScreenshot(engine::Time::frameCount() + 10, argv[1]);
  for (int frame = 0; frame < 12; ++frame) game.Step();
  const int broken = engine::testing::ReportMissingGlyphs(*root);
  int untranslated = 0;
  for (const char* key : {"AGE_GATE_TITLE", "AGE_GATE_DESC", "AGE_GATE_BUTTON_NAME", "AGE_GATE_PRIVACY_POLICY",
                          "AGE_GATE_TERMS_OF_SERVICE"}) {
    if (LocalizingStringManager::Instance()->HasKey(key)) continue;
    std::cout << "no text for " << key << std::endl;
    ++untranslated;
  }
  if (!std::filesystem::exists(argv[1])) return 1;
  if (broken > 0) return 3;
  return untranslated == 0 ? 0 : 4;
}
