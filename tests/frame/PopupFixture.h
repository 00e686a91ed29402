#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/Popup.h"
#include "frame/PopupList.h"
#include "frame/PopupManager.h"
#include "frame/SceneClass.h"
#include "frame/UIManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::testing {

// A popup that counts what the stack calls on it.
class ProbePopup : public Popup {
 public:
  int shows = 0;
  int animationStarts = 0;
  int animationEnds = 0;
  // Over the popups, with touch, when set; else the scene's layers.
  bool wantsJewelCounter = false;

  void OnPopupShow() override {
    ++shows;
    Popup::OnPopupShow();
  }
  void OnOpenAnimationStart() override { ++animationStarts; }
  void OnOpenAnimationEnd() override { ++animationEnds; }
  void SetCurrencyLayer() override {
    if (wantsJewelCounter) UIManager::Instance()->SetJewelCurrencyLayer(true, true);
  }
};

// The flags a probe template sets on its popup.
struct ProbeFlags {
  bool canOverlapPopup = false;
  bool isTweening = true;
  bool useBackBlockClose = true;
  bool wantsJewelCounter = false;
  bool isPlayCloseSound = true;
  engine::Color colorBackBlock{0.f, 0.f, 0.f, 0.78431f};
};

// A scene object with the base layer choice (counter under the popups with touch).
class ProbeScene : public SceneClass {};

// A scene object that hides both layers, as the game scenes do.
class HidingScene : public SceneClass {
 public:
  void SetCurrencyLayer() override {
    UIManager::Instance()->HideJewelCurrencyLayer();
    UIManager::Instance()->HideGetJewelByAdLayer();
  }
};

class PopupFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterClips({"qorv_common_click"});
  }

  // A 600 x 400 probe popup template under `type`'s name.
  static void RegisterProbe(PopupType type, ProbeFlags flags = {}) {
    PopupList::Register(type, [flags](engine::GameObject& root) {
      root.transform().sizeDelta = {600.f, 400.f};
      // Something to hit, so taps on the popup never reach the back panel.
      root.AddComponent<engine::Image>();
      auto* popup = root.AddComponent<ProbePopup>();
      popup->canOverlapPopup = flags.canOverlapPopup;
      popup->isTweening = flags.isTweening;
      popup->useBackBlockClose = flags.useBackBlockClose;
      popup->wantsJewelCounter = flags.wantsJewelCounter;
      popup->isPlayCloseSound = flags.isPlayCloseSound;
      popup->colorBackBlock = flags.colorBackBlock;
    });
  }

  static ProbePopup* OpenProbe(PopupType type, std::function<void()> closeEvent = {}) {
    return dynamic_cast<ProbePopup*>(PopupManager::Instance()->Open(type, std::move(closeEvent)));
  }

  template <typename Scene>
  static Scene* MakeScene() {
    engine::GameObject* object = engine::GameObject::Create("Scene");
    return object->AddComponent<Scene>();
  }

  // The names of the popup container's children, bottom first.
  static std::vector<std::string> ContainerOrder() {
    std::vector<std::string> names;
    engine::GameObject* parent = PopupManager::Instance()->popupParent;
    for (size_t i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->name());
    return names;
  }

  int ClickSounds() {
    int count = 0;
    for (const auto& play : sounds()) count += play.clip == "qorv_common_click";
    return count;
  }

  // The open animation's delay and scale-up, with a frame to spare.
  void StepOpenAnimation() { Step(17); }
};

}  // namespace emberglen::testing
