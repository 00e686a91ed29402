/*
 * Gives the popup registry one template function for each popup of the game and lobby layers.
 */
#include "app/PopupClasses.h"

#include "frame/PopupList.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/PopupGoToReview.h"
#include "game/classic/PopupRewardAd.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"

namespace emberglen {

void RegisterPopupClasses() {
  // These are function addresses, so no template is registered by this call's arguments
  // themselves. A popup class added to those layers needs its own entry here.
  PopupList::SetPopupClasses({
      &PopupGameOver::RegisterTemplate,
      &PopupGameResult::RegisterTemplate,
      &PopupGoToReview::RegisterTemplate,
      &PopupRewardAd::RegisterTemplate,
      &PopupTutorialBlocker::RegisterTemplate,
      &PopupTutorialTileSelect::RegisterTemplate,
      &PopupShowUpdatedSongs::RegisterTemplate,
  });
}

}  // namespace emberglen
