#pragma once

#include "engine/core/MonoSingleton.h"

namespace engine {
class Text;
}

namespace emberglen {

// The jewel counter's label.
class JewelCurrencyText : public engine::MonoSingleton<JewelCurrencyText> {
 public:
  engine::Text* textJewel = nullptr;

  // The value in decimal, with the language's font; nothing without a label.
  void SetJewelText(int value);

 protected:
  void Awake() override;
};

}  // namespace emberglen
