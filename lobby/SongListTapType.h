#pragma once

namespace emberglen {

// The song list's tabs; each tab's toggle is named after its value. The numbers equal the list
// values of GameStartPlacement and SongUnlockPlacement.
enum class SongListTapType { Music = 0, New = 1, Popular = 2, Favorite = 3 };

// "Music", "New", "Popular" or "Favorite".
const char* ToString(SongListTapType tapType);
// The tab named `name`; false for any other name.
bool TryParseSongListTapType(const char* name, SongListTapType& tapType);

}  // namespace emberglen
