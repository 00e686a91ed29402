#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;

// The graphics under a point of the screen (output pixels, origin top-left), topmost first: the
// reverse of the order they are drawn in (canvases by effective sorting order, then hierarchy).
// Only active, enabled graphics with raycastTarget that contain the point, lie inside every
// RectMask above them and are not under a CanvasGroup with blocksRaycasts false are listed.
// Clears `out` first and returns it, so a caller can keep one buffer for every event.
std::vector<Graphic*>& RaycastAll(Vector2 screenPixels, std::vector<Graphic*>& out);

}  // namespace engine
