#pragma once

#include "game/common/BoardTile.h"
#include "game/common/HoldTile.h"
#include "game/common/ShortTile.h"
#include "game/common/StartTile.h"
#include "game/common/TileType.h"
#include "game/common/WideHoldTile.h"
#include "game/common/WideTile.h"

namespace emberglen {

// The versus board's tile family: the shared kinds as they are, reporting to the match through
// its run host (a short tile scores the opponents along, a hold gives them its length). There is
// no restart, bonus or present-box kind; the song-clear card is the one kind of its own.
using PVPTileType = TileType;
using PVPTile = BoardTile;
using PVPTileNormal = ShortTile;
using PVPTileNormalBig = WideTile;
using PVPTileLong = HoldTile;
using PVPTileLongBig = WideHoldTile;
using PVPTileStart = StartTile;

// A two-column card that marks where a pass of the song ended: dealt with from the moment it is
// laid, it takes no touch and is missed by nobody.
class PVPTileSongClear : public StartTile {
 public:
  void Init() override;
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
};

}  // namespace emberglen
