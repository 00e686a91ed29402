/*
 * Looks its label up on first use and keeps it; Localizing can be called again, for example after
 * key changes, to refresh the label.
 */
#include "frame/LocalizingText.h"

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace emberglen {

void LocalizingText::Start() { Localizing(); }

void LocalizingText::Localizing() {
  if (!localizingText) localizingText = gameObject().GetComponent<engine::Text>();
  LocalizingStringManager::Instance()->SetLangValue(localizingText, key);
}

}  // namespace emberglen
