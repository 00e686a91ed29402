/*
 * Fixes the edition's three names in code, then lets the base read the rest from settings.
 */
#include "frame/GameDefine_Emberglen.h"

namespace emberglen {

GameDefine_Emberglen::GameDefine_Emberglen(const EditionSettings& settings) {
  gameName = "Emberglen";
  buildName = "Emberglen";
  keyaliasName = "emberglen";
  ReadServiceIds(settings);
  SetAdmob(settings);
}

}  // namespace emberglen
