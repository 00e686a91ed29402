/*
 * Passes touches on the background to the board; without a board they are dropped.
 */
#include "game/common/BoardBackground.h"

#include "game/common/BoardCore.h"

namespace emberglen {

void BoardBackground::OnPointerDown(engine::PointerEventData&) {
  if (board) board->TouchOtherSpace();
}

}  // namespace emberglen
