#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Fits a root canvas to the screen: canvas units follow the reference resolution, blending between
// fitting the width (match 0) and the height (match 1), as a phone UI must on every aspect ratio.
class CanvasScaler : public Behaviour {
 public:
  Vector2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;

  // Output pixels per canvas unit for a screen of `screenSize` pixels.
  float ScaleFor(Vector2 screenSize) const;

 protected:
  // A scaler added after its canvas changes the canvas size at once, not only from the next frame.
  void OnEnable() override;
};

}  // namespace engine
