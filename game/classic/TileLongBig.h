#pragma once

#include "game/classic/TileLong.h"

namespace emberglen {

// Two columns wide, held: a hold tile in every respect but its width.
class TileLongBig : public TileLong {
 protected:
  int Columns() const override { return 2; }
};

}  // namespace emberglen
