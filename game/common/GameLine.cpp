/*
 * Spaces pooled dividers at equal steps over the canvas's reference width, keeping them in `lines`
 * so that later calls move them instead of making more.
 */
#include "game/common/GameLine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/ObjectGenerator.h"

namespace emberglen {

void GameLine::SetLine(int lineCount) {
  if (lineCount < 2) return;
  const engine::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
  const float referenceWidth = scaler ? scaler->referenceResolution.x : 1080.f;
  // At the fallback width of 1080, four columns give a step of 270 and dividers at 270, 540 and
  // 810.
  const float step = referenceWidth / static_cast<float>(lineCount);
  for (int i = 1; i < lineCount; ++i) {
    const size_t index = static_cast<size_t>(i - 1);
    if (index >= lines.size()) {
      engine::GameObject* made = ObjectGenerator::Instance()->GenerateObject(linePrefeb, &gameObject());
      if (!made) return;
      lines.push_back(made);
    }
    engine::GameObject* line = lines[index];
    line->transform().anchoredPosition = {step * static_cast<float>(i), 0.f};
    line->SetActive(true);
  }
}

}  // namespace emberglen
