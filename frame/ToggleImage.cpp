/*
 * Tints the image by the toggle's state; a null image is skipped.
 */
#include "frame/ToggleImage.h"

#include "engine/ui/Image.h"

namespace emberglen {

void ToggleImage::SetColor(bool isOn) {
  if (image) image->color = isOn ? onColor : offColor;
}

}  // namespace emberglen
