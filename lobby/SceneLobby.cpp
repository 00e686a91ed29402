#include "lobby/SceneLobby.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/GlobalSetting.h"
#include "frame/TitleBackdrop.h"

namespace emberglen {

void SceneLobby::Register() { engine::SceneManager::Register(kSceneName, Build); }

void SceneLobby::Build() {
  engine::GameObject* canvas = engine::GameObject::Create("Lobby");
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<DynamicCanvasScaler>();
  canvas->AddComponent<SceneLobby>();
  engine::GameObject* background = engine::GameObject::Create("Background", canvas);
  background->transform().Stretch();
  background->AddComponent<engine::Image>()->color = TitleBackdrop::kNight;
  TitleBackdrop::GameTitle(canvas, {0.f, 620.f});
  canvas->SetActive(true);
}

void SceneLobby::OnSceneShow() {
  SceneClass::OnSceneShow();
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
}

}  // namespace emberglen
