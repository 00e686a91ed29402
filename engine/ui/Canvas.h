#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// A surface of UI drawn on top of the screen. Root canvases draw and take input in sortingOrder
// (higher on top); a nested canvas with overrideSorting is drawn (and hit) as its own layer.
// Canvas space: units of the canvas, origin bottom-left of the screen, y up.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  // Output pixels per canvas unit (from a CanvasScaler on the root canvas, else 1).
  float scaleFactor() const;
  // The screen in canvas units.
  Vector2 canvasSize() const;
  Vector2 ScreenToCanvas(Vector2 screenPixels) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The sorting order this canvas is drawn with: its own if root or overriding, else its parent's.
  int effectiveSortingOrder() const;

  // Fits a root canvas's rectangle to the screen in canvas units. The UI system does this every
  // frame; setup code that measures before the first frame calls it after changing the scaler.
  void FitRootArea();

  // Every enabled canvas, in enabling order.
  static const std::vector<Canvas*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
