/*
 * The order of these calls is the order in which Engine walks the systems at each hook, so moving
 * a line changes who runs first within a frame.
 */
#include "engine/core/DefaultSystems.h"

#include "engine/core/Engine.h"
#include "engine/input/BackKeyRouter.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallDefaultSystems(Engine& engine) {
  engine.AddSystem<EventSystem>();
  engine.AddSystem<BackKeyRouter>();
  engine.AddSystem<TweenManager>();
  engine.AddSystem<WebRequestSystem>(engine.backend().CreateWebClient());
  engine.AddSystem<UiSystem>();
}

}  // namespace engine
