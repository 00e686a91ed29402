#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace emberglen {

// A label whose text is one fixed key of the localisation table.
class LocalizingText : public engine::Behaviour {
 public:
  std::string key;
  // The label it sits on; found on the same object when left unset.
  engine::Text* localizingText = nullptr;

  // Shows the key's text with the language's font.
  void Localizing();

 protected:
  void Start() override;
};

}  // namespace emberglen
