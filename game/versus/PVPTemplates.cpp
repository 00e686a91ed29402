/*
 * Registers the versus board's tile templates and creates its board. Register adds the shared
 * templates and then this board's names, each with a tile type and a shared builder.
 * PVPGameBoardManager::Awake picks its prefabs by the same name constants, so both sides must keep
 * using them.
 */
#include "game/versus/PVPTemplates.h"

#include "engine/core/GameObject.h"
#include "game/common/BoardTemplates.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPTile.h"

namespace emberglen {

void PVPTemplates::Register() {
  BoardTemplates::RegisterShared();
  BoardTemplates::RegisterTile<PVPTileNormal>(kTileNormal, BoardTemplates::BuildShort);
  BoardTemplates::RegisterTile<PVPTileNormalBig>(kTileNormalBig, BoardTemplates::BuildWide);
  BoardTemplates::RegisterTile<PVPTileLong>(kTileLong, BoardTemplates::BuildHold);
  BoardTemplates::RegisterTile<PVPTileLongBig>(kTileLongBig, BoardTemplates::BuildHold);
  BoardTemplates::RegisterTile<PVPTileStart>(kTileStart, BoardTemplates::BuildStart);
  // Built just like the start tile; only the name and the tile type differ.
  BoardTemplates::RegisterTile<PVPTileSongClear>(kTileSongClear, BoardTemplates::BuildStart);
}

PVPGameBoardManager* PVPTemplates::CreateBoard(engine::GameObject* parent) {
  return BoardTemplates::CreateBoard<PVPGameBoardManager>(parent);
}

}  // namespace emberglen
