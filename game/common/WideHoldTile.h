#pragma once

#include "game/common/HoldTile.h"

namespace emberglen {

// Two columns wide, held: a hold tile in every respect but its width.
class WideHoldTile : public HoldTile {
 public:
  int Columns() const override { return 2; }
};

}  // namespace emberglen
