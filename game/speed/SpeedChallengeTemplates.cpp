/*
 * Names the tile kinds of the speed-challenge board and ties each name to a tile type and a
 * builder. Register puts in the shared templates, then this board's own. The two local builders
 * run the shared builder first and then change the result. CreateBoard only picks the board
 * manager type for the shared factory.
 */
#include "game/speed/SpeedChallengeTemplates.h"

#include "data/ArtPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/common/BoardTemplates.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeTile.h"

namespace emberglen {

namespace {

using engine::GameObject;

void BuildHold(GameObject& root, HoldTile& tile) {
  BoardTemplates::BuildHold(root, tile);
  // Set after the shared build, so this choice stands whatever that builder assigned.
  tile.longPictureItem = LongPictureItem::ClothBottom;
}

// One start tile for the run, whatever the tempo: a play mark on the card.
void BuildStart(GameObject& root, StartTile& tile) {
  BoardTemplates::BuildStart(root, tile);
  engine::Image* icon =
      BoardTemplates::AddPicture(root, "PlayIcon", engine::Resources::LoadSprite(ArtPaths::kPlay), engine::Color::white(), false);
  icon->transform().sizeDelta = {150.f, 150.f};
  // Keeps the sprite's proportions, so the 150 by 150 box bounds the mark without stretching it.
  icon->preserveAspect = true;
}

}  // namespace

void SpeedChallengeTemplates::Register() {
  BoardTemplates::RegisterShared();
  BoardTemplates::RegisterTile<SpeedChallengeTileNormal>(kTileNormal, BoardTemplates::BuildShort);
  BoardTemplates::RegisterTile<SpeedChallengeTileNormalBig>(kTileNormalBig, BoardTemplates::BuildWide);
  // Both hold widths go through the local BuildHold, so both get the bottom-cloth picture.
  BoardTemplates::RegisterTile<SpeedChallengeTileLong>(kTileLong, BuildHold);
  BoardTemplates::RegisterTile<SpeedChallengeTileLongBig>(kTileLongBig, BuildHold);
  BoardTemplates::RegisterTile<SpeedChallengeTileStart>(kTileStart, BuildStart);
  BoardTemplates::RegisterTile<SpeedChallengeTileReStart>(kTileReStart, BoardTemplates::BuildRestart);
}

SpeedChallengeGameBoardManager* SpeedChallengeTemplates::CreateBoard(GameObject* parent) {
  return BoardTemplates::CreateBoard<SpeedChallengeGameBoardManager>(parent);
}

}  // namespace emberglen
