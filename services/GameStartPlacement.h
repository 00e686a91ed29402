#pragma once

namespace emberglen {

// Which list a run was started from; the names are sent to analytics.
enum class GameStartPlacement { Music = 0, New = 1, Popular = 2, Favorite = 3, EndRecommend = 4, Retry = 5,
                                UpdatePopup = 6, ETC = 7 };

const char* ToString(GameStartPlacement placement);

}  // namespace emberglen
