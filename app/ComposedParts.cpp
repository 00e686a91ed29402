/*
 * Connects screens and buttons to the classes that show them without knowing their types.
 * RegisterComposedParts fills static hooks in PopupList, UIManager and PopupGameResult with
 * functions that build the real parts. It keeps no state of its own, and the hooks must be filled
 * before anything uses them.
 */
#include "app/ComposedParts.h"

#include <memory>

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "customize/PopupCustomizeTile.h"
#include "engine/core/GameObject.h"
#include "frame/PopupList.h"
#include "frame/UIManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/PopupGoToReview.h"
#include "game/classic/PopupPause.h"
#include "game/classic/PopupRewardAd.h"
#include "game/speed/PopupSpeedChallengeResult.h"
#include "game/versus/PopupPVPGameResult.h"
#include "game/versus/PopupPVPInvite.h"
#include "game/versus/PopupPVPReward.h"
#include "lobby/GetJewelByAdButton.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupOpenPresentBox.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/PopupTileBuy.h"
#include "lobby/PopupTileGet.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/PopupTutorialTileSelect.h"

namespace emberglen {

void RegisterComposedParts() {
  // Passes the functions themselves, without calling them here. A new popup class needs its
  // RegisterTemplate in this list to be known to PopupList.
  PopupList::SetPopupClasses({
      &PopupGameOver::RegisterTemplate,
      &PopupGameResult::RegisterTemplate,
      &PopupGoToReview::RegisterTemplate,
      &PopupPause::RegisterTemplate,
      &PopupRewardAd::RegisterTemplate,
      &PopupSpeedChallengeResult::RegisterTemplate,
      &PopupTutorialBlocker::RegisterTemplate,
      &PopupTutorialTileSelect::RegisterTemplate,
      &PopupCustomizeTile::RegisterTemplate,
      &PopupShowUpdatedSongs::RegisterTemplate,
      &PopupOpenPresentBox::RegisterTemplate,
      &PopupTileSelect::RegisterTemplate,
      &PopupTileBuy::RegisterTemplate,
      &PopupTileGet::RegisterTemplate,
      &PopupPVPGameResult::RegisterTemplate,
      &PopupPVPReward::RegisterTemplate,
      &PopupPVPInvite::RegisterTemplate,
      &PopupCustomizeItemUnlock::RegisterTemplate,
      &PopupCustomizeItemGet::RegisterTemplate,
      &PopupCustomizeItemUpdate::RegisterTemplate,
  });
  // Builds the button in the slot it is given and hands back only its game object, so UIManager
  // needs no knowledge of the button's class.
  UIManager::jewelAdButtonBuilder = [](engine::GameObject* slot) {
    return &GetJewelByAdButton::Create(slot)->gameObject();
  };
  // The result popup gets two things: the object to place, and a function that later puts a song
  // on it.
  PopupGameResult::recommendedSongButtonBuilder = [](engine::GameObject* slot) {
    LobbySongButton* button = LobbySongButton::Create(slot);
    // That function may be called after the button is gone, so it holds a Ref, not a bare pointer.
    // If the Ref no longer yields a button, the call does nothing.
    return RecommendedSongButton{&button->gameObject(),
                                 [card = engine::Ref<LobbySongButton>(button)](const std::shared_ptr<SongData>& song) {
                                   if (LobbySongButton* alive = card.get()) alive->SetData(song, 0, nullptr);
                                 }};
  };
}

}  // namespace emberglen
