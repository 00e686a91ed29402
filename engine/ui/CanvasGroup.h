#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Fades and blocks a whole subtree: alpha multiplies every graphic under it; with blocksRaycasts
// false nothing under it is hit; with interactable false its controls ignore input.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // A group that ignores the groups above it (their alpha and blocking).
  bool ignoreParentGroups = false;
};

}  // namespace engine
