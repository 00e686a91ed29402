/*
 * Finds the label on its own object when none was assigned, then writes values through
 * LocalizingStringManager, so text and font are set together.
 */
#include "frame/JewelCurrencyText.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace emberglen {

void JewelCurrencyText::Awake() {
  MonoSingleton::Awake();
  if (!textJewel) textJewel = GetComponent<engine::Text>();
}

void JewelCurrencyText::SetJewelText(int value) {
  if (!textJewel) return;
  LocalizingStringManager::Instance()->SetTextString(textJewel, std::to_string(value));
}

}  // namespace emberglen
