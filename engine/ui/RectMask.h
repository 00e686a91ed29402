#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips drawing and hits of everything under it to its own rectangle (axis-aligned in canvas space),
// as a scroll view's viewport does.
class RectMask : public Behaviour {};

}  // namespace engine
