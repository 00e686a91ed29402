/*
 * Colours the label by the toggle's state and removes its outline when off.
 */
#include "frame/ToggleText.h"

#include "engine/ui/Text.h"

namespace emberglen {

void ToggleText::SetColor(bool isOn) {
  if (!text) return;
  text->color = isOn ? onColor : offColor;
  text->outlineDistance = isOn ? outlineDistance : 0.f;
}

}  // namespace emberglen
