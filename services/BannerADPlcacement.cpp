/*
 * Turns a banner placement into the text sent to analytics; a value without a case reads as "ETC".
 */
#include "services/BannerADPlcacement.h"

namespace emberglen {

const char* ToString(BannerADPlcacement placement) {
  switch (placement) {
    case BannerADPlcacement::Lobby: return "Lobby";
    case BannerADPlcacement::In_Game: return "In_Game";
    case BannerADPlcacement::Custom: return "Custom";
    case BannerADPlcacement::ETC: return "ETC";
  }
  return "ETC";
}

}  // namespace emberglen
