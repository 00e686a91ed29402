#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace emberglen {

// On every canvas: gives its scaler the shared reference resolution and keeps it matching the
// screen's shape (height on screens wider than 9:16, else width), following the screen as it turns
// or is resized across that shape.
class DynamicCanvasScaler : public engine::Behaviour {
 public:
  bool isDynamicScale = true;

  // Screen pixels from the lower-left corner to canvas units from the canvas's lower-left corner.
  engine::Vector2 ScreenToCansvasPos(engine::Vector2 screenPos) const;
  // A viewport point (0..1 across and up) to canvas units.
  engine::Vector2 ViewPortToCansvasPos(engine::Vector2 viewportPos) const;
  void SetResolution();

  engine::CanvasScaler* canvasScaler() const { return canvasScaler_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vector2 CanvasSize() const;

  engine::CanvasScaler* canvasScaler_ = nullptr;
  engine::RectTransform* panel_ = nullptr;
  int orientationListener_ = 0;
};

}  // namespace emberglen
