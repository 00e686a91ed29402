#pragma once

namespace emberglen {

// How a song, tile, customise item or instrument is unlocked; stored in the tables as integers.
enum class UnlockType { Free = -1, Jewel = 0, AD = 1, Puzzle = 2 };

}  // namespace emberglen
