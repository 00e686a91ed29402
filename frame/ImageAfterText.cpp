/*
 * Places the icon once, in Start: a text 120 wide puts it at x 130, y 0.
 */
#include "frame/ImageAfterText.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace emberglen {

void ImageAfterText::Start() {
  if (targetText) transform().anchoredPosition = {targetText->preferredWidth() + kGap, 0.f};
}

}  // namespace emberglen
