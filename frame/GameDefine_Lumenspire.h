#pragma once

#include "frame/EditionSettings.h"
#include "frame/GameDefineBase.h"

namespace emberglen {

// The Lumenspire edition; its service identifiers come from "Editions/Lumenspire".
class GameDefine_Lumenspire : public GameDefineBase {
 public:
  static constexpr const char* kEdition = "Lumenspire";

  GameDefine_Lumenspire() : GameDefine_Lumenspire(EditionSettings(kEdition)) {}
  explicit GameDefine_Lumenspire(const EditionSettings& settings);
};

}  // namespace emberglen
