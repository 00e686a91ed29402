#pragma once

namespace emberglen {

// Where the banner was when it was tapped; the names are sent to analytics.
enum class BannerADPlcacement { Lobby = 0, In_Game = 1, Custom = 2, ETC = 3 };

const char* ToString(BannerADPlcacement placement);

}  // namespace emberglen
