/*
 * Forwards each press to the board without using its position.
 */
#include "game/classic/BoardBackground.h"

#include "game/classic/GameBoardManager.h"

namespace emberglen {

void BoardBackground::OnPointerDown(engine::PointerEventData&) { GameBoardManager::Instance()->TouchOtherSpace(); }

}  // namespace emberglen
