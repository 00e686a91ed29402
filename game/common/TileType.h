#pragma once

namespace emberglen {

// Stamped on a tile by the board when it lays it. The kinds of every mode share one list; a mode
// lays only the kinds it has.
enum class TileType { None = 0, Start = 1, ReStart = 2, Bonus = 3, PresentBox = 4, Normal = 5, Long = 6, NormalBig = 7, LongBig = 8,
                      SongClear = 9 };

}  // namespace emberglen
