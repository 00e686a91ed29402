#include "frame/LocalizingFont.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frame/LocalizingStringManager.h"

namespace emberglen {

void LocalizingFont::Start() {
  LocalizingStringManager::Instance()->SetFont(gameObject().GetComponent<engine::Text>());
}

}  // namespace emberglen
