/*
 * Chooses the sprite once, in Start, so a language changed afterwards does not reach a picture
 * already started.
 */
#include "frame/LocalizeImage.h"

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace emberglen {

void LocalizeImage::Start() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  switch (LocalizingStringManager::Instance()->language) {
    case Language::ChineseTraditional: image->sprite = spriteZHTW; break;
    case Language::Korean: image->sprite = spriteKO; break;
    // English also serves the languages without a picture of their own.
    default: image->sprite = spriteEN; break;
  }
}

}  // namespace emberglen
