#pragma once

namespace engine {

class Engine;

// Adds the engine systems every game session runs (tweens, UI, web completions), in frame order.
void InstallDefaultSystems(Engine& engine);

}  // namespace engine
