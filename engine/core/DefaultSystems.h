#pragma once

namespace engine {

class Engine;

// Adds the engine systems every game session runs (UI input, the back key, tweens, web completions,
// UI drawing), in frame order.
void InstallDefaultSystems(Engine& engine);

}  // namespace engine
