#pragma once

namespace emberglen {

// Where a song was unlocked; the names are sent to analytics.
enum class SongUnlockPlacement { Music = 0, New = 1, Popular = 2, Favorite = 3, EndRecommend = 4, UpdatePopup = 6,
                                 ETC = 7 };

const char* ToString(SongUnlockPlacement placement);

}  // namespace emberglen
