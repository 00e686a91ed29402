#include "frame/NotchScreenPanel.h"

#include "engine/core/RectTransform.h"
#include "frame/UIManager.h"

namespace emberglen {

void NotchScreenPanel::Awake() {
  if (!UIManager::IsNotchScreen()) return;
  engine::RectTransform& rect = transform();
  // One edge moves and the other stays: the size changes by the notch height and the pivot's
  // share of that change moves the position.
  if (resizeByReduction) {
    rect.sizeDelta.y -= kNotchHeight;
    rect.anchoredPosition.y -= kNotchHeight * (1.f - rect.pivot.y);
  } else {
    rect.sizeDelta.y += kNotchHeight;
    rect.anchoredPosition.y -= kNotchHeight * rect.pivot.y;
  }
}

}  // namespace emberglen
