/*
 * Picks the restart tile's face: index 1 for the Crown mode, index 0 for another mode or when none
 * is set.
 */
#include "game/classic/TileReStart.h"

#include "engine/ui/Image.h"
#include "game/classic/GameManager.h"

namespace emberglen {

void TileReStart::Init() {
  RestartTile::Init();
  const GameManager* game = GameManager::Of(host());
  const bool crown = game && game->currentMode && game->currentMode->type == ModeType::Crown;
  if (tileImage && difficultySprite[crown ? 1 : 0]) tileImage->sprite = difficultySprite[crown ? 1 : 0];
}

}  // namespace emberglen
