#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/ProgressListeners.h"

namespace emberglen::testing {

// A headless engine with a full-screen button under the popup layer, standing for the lobby, so a
// test can tell whether a touch got through the tutorial.
class TutorialFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterClips({"qorv_common_click"});
    engine::GameObject* canvas = engine::GameObject::Create("Background");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<DynamicCanvasScaler>();
    engine::Image* image = canvas->AddComponent<engine::Image>();
    engine::Button* button = canvas->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick.AddListener([this] { ++backgroundTaps; });
    PopupManager::Instance();
    StartProgressListeners();
    Step();
  }

  // The events of one name written to the analytics sink, oldest first.
  static std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    std::ifstream sink(engine::Platform::dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(sink, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) found.push_back(std::move(event));
    }
    return found;
  }

  // A tap at a point of the popup canvas, whatever the screen's shape.
  void TapCanvas(engine::Vector2 canvasPos) {
    const engine::Vector2 canvas = PopupCanvasSize();
    const engine::Vector2 screen = backend().screenSize();
    const engine::Vector2 at{canvasPos.x / canvas.x * screen.x, screen.y - canvasPos.y / canvas.y * screen.y};
    backend().InjectPointer({engine::PointerEvent::Type::Down, 0, at});
    Step();
    backend().InjectPointer({engine::PointerEvent::Type::Up, 0, at});
    Step();
  }

  static engine::Vector2 PopupCanvasSize() {
    return PopupManager::Instance()->popupParent->transform().rect().size();
  }

  int backgroundTaps = 0;
};

}  // namespace emberglen::testing
