#pragma once

#include "game/common/BoardTile.h"
#include "game/common/HoldTile.h"
#include "game/common/RestartTile.h"
#include "game/common/ShortTile.h"
#include "game/common/StartTile.h"
#include "game/common/TileType.h"
#include "game/common/WideHoldTile.h"
#include "game/common/WideTile.h"

namespace emberglen {

// The speed-challenge board's tile family: the shared kinds as they are. What differs lives in the
// run host (a cleared tile recomputes the score from the board instead of adding points), in the
// templates (hold tiles take a player design's picture from its bottom cloth) and in the board
// (one start tile without a tempo, laid by the shared board by default). The kinds keep the one
// list every board stamps; this board lays start, restart, normal, long, normal-big and long-big.
using SpeedChallengeTileType = TileType;
using SpeedChallengeTile = BoardTile;
using SpeedChallengeTileNormal = ShortTile;
using SpeedChallengeTileNormalBig = WideTile;
using SpeedChallengeTileLong = HoldTile;
using SpeedChallengeTileLongBig = WideHoldTile;
using SpeedChallengeTileStart = StartTile;
using SpeedChallengeTileReStart = RestartTile;

}  // namespace emberglen
