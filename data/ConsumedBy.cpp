/*
 * Maps each spending reason to a string literal, so the returned pointer stays valid and needs no
 * freeing.
 */
#include "data/ConsumedBy.h"

namespace emberglen {

const char* ToString(ConsumedBy consumedBy) {
  switch (consumedBy) {
    case ConsumedBy::Continue: return "Continue";
    case ConsumedBy::UnlockSong: return "UnlockSong";
    case ConsumedBy::Tile: return "Tile";
    case ConsumedBy::CustomizeItem: return "CustomizeItem";
    case ConsumedBy::CustomizeTileSlot: return "CustomizeTileSlot";
    case ConsumedBy::UnlockInstrument: return "UnlockInstrument";
    case ConsumedBy::ETC: return "ETC";
  }
  // Reached only by a number outside the enumerators, such as a cast 7.
  return "ETC";
}

}  // namespace emberglen
