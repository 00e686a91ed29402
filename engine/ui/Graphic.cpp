/*
 * Finds a graphic's canvas up the tree and hit-tests a point against its whole rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vector2 canvasPoint) const { return transform().ContainsWorldPoint(canvasPoint); }

}  // namespace engine
