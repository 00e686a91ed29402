/*
 * Maps a song's unlock placement to its analytics name.
 */
#include "services/SongUnlockPlacement.h"

namespace emberglen {

const char* ToString(SongUnlockPlacement placement) {
  switch (placement) {
    case SongUnlockPlacement::Music: return "Music";
    case SongUnlockPlacement::New: return "New";
    case SongUnlockPlacement::Popular: return "Popular";
    case SongUnlockPlacement::Favorite: return "Favorite";
    case SongUnlockPlacement::EndRecommend: return "EndRecommend";
    case SongUnlockPlacement::UpdatePopup: return "UpdatePopup";
    case SongUnlockPlacement::ETC: return "ETC";
  }
  // The enumerators skip 5, so a 5 cast to the type ends here and reports as ETC, as 8 would.
  return "ETC";
}

}  // namespace emberglen
