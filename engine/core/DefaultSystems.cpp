#include "engine/core/DefaultSystems.h"

#include "engine/core/Engine.h"

namespace engine {

void InstallDefaultSystems(Engine& engine) { (void)engine; }

}  // namespace engine
