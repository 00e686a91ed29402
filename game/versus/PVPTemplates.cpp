#include "game/versus/PVPTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/common/BoardTemplates.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPTile.h"

namespace emberglen {
namespace {

template <class T, class Kind>
void RegisterTile(const char* name, void (*build)(engine::GameObject&, Kind&)) {
  engine::Templates::Register(name, [build](engine::GameObject& root) { build(root, *root.AddComponent<T>()); });
}

void BuildCard(engine::GameObject& root, StartTile& tile) { BoardTemplates::BuildStart(root, tile); }

}  // namespace

void PVPTemplates::Register() {
  BoardTemplates::RegisterShared();
  RegisterTile<PVPTileNormal>(kTileNormal, BoardTemplates::BuildShort);
  RegisterTile<PVPTileNormalBig>(kTileNormalBig, BoardTemplates::BuildWide);
  RegisterTile<PVPTileLong>(kTileLong, BoardTemplates::BuildHold);
  RegisterTile<PVPTileLongBig>(kTileLongBig, BoardTemplates::BuildHold);
  RegisterTile<PVPTileStart>(kTileStart, BuildCard);
  RegisterTile<PVPTileSongClear>(kTileSongClear, BuildCard);
}

PVPGameBoardManager* PVPTemplates::CreateBoard(engine::GameObject* parent) {
  return BoardTemplates::CreateBoard<PVPGameBoardManager>(parent);
}

}  // namespace emberglen
