#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace emberglen {

// The game's title label. The title is part of the game's art rather than of the text table,
// so each language's version is set on the label itself.
class TitleText : public engine::Behaviour {
 public:
  std::string textEN, textKO, textJP, textZHTW, textVN, textID, textPT, textTH;
  std::string defaultFont = "default";
  std::string japaneseFont = "cjk";

 protected:
  void Start() override;
};

}  // namespace emberglen
