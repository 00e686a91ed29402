/*
 * Gives the text analytics receives for where a run was started. The switch has no default label,
 * so compiler warnings can point out an enumerator without a case.
 */
#include "services/GameStartPlacement.h"

namespace emberglen {

const char* ToString(GameStartPlacement placement) {
  switch (placement) {
    case GameStartPlacement::Music: return "Music";
    case GameStartPlacement::New: return "New";
    case GameStartPlacement::Popular: return "Popular";
    case GameStartPlacement::Favorite: return "Favorite";
    case GameStartPlacement::EndRecommend: return "EndRecommend";
    case GameStartPlacement::Retry: return "Retry";
    case GameStartPlacement::UpdatePopup: return "UpdatePopup";
    case GameStartPlacement::ETC: return "ETC";
  }
  return "ETC";
}

}  // namespace emberglen
