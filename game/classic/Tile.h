#pragma once

#include "game/common/BoardTile.h"
#include "game/common/HoldTile.h"
#include "game/common/ShortTile.h"
#include "game/common/WideHoldTile.h"
#include "game/common/WideTile.h"

namespace emberglen {

// The classic board's tile family: the shared kinds under their classic names. The start and
// restart tiles, which carry the run's tempo, and the bonus and present-box tiles are classic
// classes of their own.
using Tile = BoardTile;
using TileNormal = ShortTile;
using TileNormalBig = WideTile;
using TileLong = HoldTile;
using TileLongBig = WideHoldTile;

}  // namespace emberglen
