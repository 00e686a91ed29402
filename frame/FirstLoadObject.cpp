#include "frame/FirstLoadObject.h"

#include "data/GlobalSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/SceneClass.h"

namespace emberglen {

void FirstLoadObject::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  // The engine's tweens run as one of its systems with their defaults, so they need no start here.
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
}

void FirstLoadObject::OnDestroy() { SceneClass::isLoadedFirstObject = false; }

}  // namespace emberglen
