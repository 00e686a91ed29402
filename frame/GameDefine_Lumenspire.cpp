/*
 * Takes the same steps as the Emberglen edition: literal names here, remaining fields through the
 * base.
 */
#include "frame/GameDefine_Lumenspire.h"

namespace emberglen {

GameDefine_Lumenspire::GameDefine_Lumenspire(const EditionSettings& settings) {
  gameName = "Lumenspire";
  buildName = "Lumenspire";
  keyaliasName = "lumenspire";
  ReadServiceIds(settings);
  SetAdmob(settings);
}

}  // namespace emberglen
