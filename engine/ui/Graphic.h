#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UiDrawContext;

// Something drawn on a canvas inside its RectTransform. Hit by the event system when
// raycastTarget is set and the point falls inside its rectangle (and inside any mask above it).
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // The canvas this graphic is drawn on (nearest Canvas up the tree), or nullptr.
  Canvas* canvas() const;
  // Whether a canvas-space point hits this graphic, ignoring masks and groups.
  virtual bool HitTest(Vector2 canvasPoint) const;
  // Emits this graphic's triangles. `context` supplies the world matrix, the inherited alpha and
  // the output transform; see UiDrawContext.
  virtual void Draw(UiDrawContext& context) = 0;
};

}  // namespace engine
