#pragma once

#include "frame/EditionSettings.h"
#include "frame/GameDefineBase.h"

namespace emberglen {

// The Emberglen edition; its service identifiers come from "Editions/Emberglen".
class GameDefine_Emberglen : public GameDefineBase {
 public:
  static constexpr const char* kEdition = "Emberglen";

  GameDefine_Emberglen() : GameDefine_Emberglen(EditionSettings(kEdition)) {}
  explicit GameDefine_Emberglen(const EditionSettings& settings);
};

}  // namespace emberglen
