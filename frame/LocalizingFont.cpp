/*
 * Applies the font once, in Start, and leaves the text itself to other code.
 */
#include "frame/LocalizingFont.h"

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace emberglen {

void LocalizingFont::Start() {
  LocalizingStringManager::Instance()->SetFont(gameObject().GetComponent<engine::Text>());
}

}  // namespace emberglen
