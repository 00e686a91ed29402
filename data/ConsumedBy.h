#pragma once

namespace emberglen {

// Why jewels were spent; the names are sent to analytics.
enum class ConsumedBy { Continue = 0, UnlockSong = 1, Tile = 2, CustomizeItem = 3, CustomizeTileSlot = 4,
                        UnlockInstrument = 5, ETC = 6 };

const char* ToString(ConsumedBy consumedBy);

}  // namespace emberglen
