/*
 * Shifts the element once, in Start: with y at -40 it ends at -120, its x unchanged.
 */
#include "frame/NotchScreenPosition.h"

#include "engine/core/RectTransform.h"
#include "frame/NotchScreenPanel.h"
#include "frame/UIManager.h"

namespace emberglen {

void NotchScreenPosition::Start() {
  if (UIManager::IsNotchScreen()) transform().anchoredPosition.y -= NotchScreenPanel::kNotchHeight;
}

}  // namespace emberglen
