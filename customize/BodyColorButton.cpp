/*
 * Paints a swatch with its fixed colour, passes that colour to the editor on a tap, and toggles a
 * mark when the current colour matches.
 */
#include "customize/BodyColorButton.h"

#include <cmath>

#include "customize/PopupCustomizeTile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace emberglen {

void BodyColorButton::Start() {
  if (colorImage) colorImage->color = color;
}

void BodyColorButton::SelectColor() {
  if (editor) editor->SetBodyColor(color.r, color.g, color.b, color.a);
}

// Alpha counts too. Against 0.5, a channel of 0.500005 matches but 0.50002 does not.
void BodyColorButton::SetSelectImage(const engine::Color& current) {
  const bool same = std::fabs(current.r - color.r) < kSameColorDistance &&
                    std::fabs(current.g - color.g) < kSameColorDistance &&
                    std::fabs(current.b - color.b) < kSameColorDistance &&
                    std::fabs(current.a - color.a) < kSameColorDistance;
  if (selectImage) selectImage->SetActive(same);
}

}  // namespace emberglen
