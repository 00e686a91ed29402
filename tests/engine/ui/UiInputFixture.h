#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

// A headless engine with one root canvas fitted from 1080 x 1920 onto the 540 x 960 screen, so
// canvas units are the fixture's reference positions.
class UiInputFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }

  static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<CanvasScaler>();
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  // An object whose rectangle is `r` measured from its parent's bottom-left corner, with an
  // Image so the pointer hits it.
  static GameObject* MakeBox(GameObject* parent, const std::string& name, Rect r) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform& t = object->transform();
    t.anchorMin = t.anchorMax = {0.f, 0.f};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = r.center();
    t.sizeDelta = r.size();
    object->AddComponent<Image>();
    return object;
  }

  static EventSystem& events() { return *EventSystem::Current(); }

  GameObject* canvas = nullptr;
};

}  // namespace engine::testing
