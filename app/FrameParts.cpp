/*
 * Fills two hooks of the frame layer with things from the game and lobby layers: a list of popup
 * template functions and a builder for the ad button.
 */
#include "app/FrameParts.h"

#include "engine/core/GameObject.h"
#include "frame/PopupList.h"
#include "frame/UIManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/PopupGoToReview.h"
#include "game/classic/PopupRewardAd.h"
#include "lobby/GetJewelByAdButton.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"

namespace emberglen {

void RegisterFrameParts() {
  PopupList::SetPopupClasses({
      &PopupGameOver::RegisterTemplate,
      &PopupGameResult::RegisterTemplate,
      &PopupGoToReview::RegisterTemplate,
      &PopupRewardAd::RegisterTemplate,
      &PopupTutorialBlocker::RegisterTemplate,
      &PopupTutorialTileSelect::RegisterTemplate,
      &PopupShowUpdatedSongs::RegisterTemplate,
  });
  // The frame calls this with the slot to fill. The result of Create is dereferenced at once, so
  // the builder counts on getting a button.
  UIManager::jewelAdButtonBuilder = [](engine::GameObject* slot) {
    return &GetJewelByAdButton::Create(slot)->gameObject();
  };
}

}  // namespace emberglen
