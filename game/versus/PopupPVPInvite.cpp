/*
 * Enters the versus scene as invited; enterWhere is static, so it is set before the load and
 * outlasts it.
 */
#include "game/versus/PopupPVPInvite.h"

#include "frame/SceneControlManager.h"
#include "game/versus/PVPGameManager.h"

namespace emberglen {

void PopupPVPInvite::GoToPVP() {
  PVPGameManager::enterWhere = PVPEnterWhere::INVITATION;
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::PVPGame, LoadingType::Fade_Default, 1.f);
}

}  // namespace emberglen
