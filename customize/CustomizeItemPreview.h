#pragma once

#include "data/CustomizedTileData.h"

namespace emberglen {

struct CustomizeItemData;

// A plain character (the first free eyes, the default lips) wearing `item`: how one item is shown
// on its own, so a layer such as a skirt reads on a figure rather than floating on an empty card.
CustomizedTileData DressedIn(const CustomizeItemData& item);

}  // namespace emberglen
