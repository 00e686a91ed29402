/*
 * Converts the song list's tabs to their names and back; parsing compares against ToString, so
 * each spelling lives in one place.
 */
#include "lobby/SongListTapType.h"

#include <string_view>

namespace emberglen {

const char* ToString(SongListTapType tapType) {
  switch (tapType) {
    case SongListTapType::Music: return "Music";
    case SongListTapType::New: return "New";
    case SongListTapType::Popular: return "Popular";
    case SongListTapType::Favorite: return "Favorite";
  }
  return "Music";
}

bool TryParseSongListTapType(const char* name, SongListTapType& tapType) {
  for (const SongListTapType candidate :
       {SongListTapType::Music, SongListTapType::New, SongListTapType::Popular, SongListTapType::Favorite}) {
    // A null name matches no tab, and tapType keeps its old value when nothing matches.
    if (name && std::string_view(name) == ToString(candidate)) {
      tapType = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace emberglen
