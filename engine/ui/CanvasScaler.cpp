#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::OnEnable() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->FitRootArea();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f || screenSize.y <= 0.f) {
    return 1.f;
  }
  // Blending in log space keeps the result the same when screen and reference swap roles.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(math::Lerp(logWidth, logHeight, math::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
