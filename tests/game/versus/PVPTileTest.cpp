/*
 * Builds the song clear card from its template and calls its touch and miss handlers directly,
 * then opens the invitation popup and follows it by name into the versus scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/PointerEventData.h"
#include "frame/PopupManager.h"
#include "game/versus/PVPTemplates.h"
#include "game/versus/PVPTile.h"
#include "game/versus/PopupPVPInvite.h"
#include "tests/game/versus/VersusFixture.h"

namespace emberglen::testing {
namespace {

class VersusPieces : public VersusFixture {};

// The card that marks the end of a pass is dealt with from the moment it is laid and takes no touch.
TEST_F(VersusPieces, TheSongClearCardIsDealtWithFromTheStartAndTakesNoTouch) {
  PVPTemplates::Register();
  engine::GameObject* object = engine::Templates::Instantiate(PVPTemplates::kTileSongClear);
  ASSERT_NE(object, nullptr);
  auto* card = object->GetComponent<PVPTileSongClear>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isClearTile);
  EXPECT_EQ(card->Columns(), 2);
  // No raycast stands between the test and the card here, so the flag has to survive the card's
  // own handling of a touch and of a miss.
  engine::PointerEventData touch(1);
  card->OnPointerDown(touch);
  card->MissTile();
  EXPECT_TRUE(card->isClearTile);
}

TEST_F(VersusPieces, TheInvitationEntersTheMatchAsInvitedWithoutANetworkCheck) {
  // An empty builder is enough, since only the active scene's name is checked; the switch gets up
  // to 300 steps.
  engine::SceneManager::Register(ScenePVPGame::kSceneName, [] {});
  SetNetwork(false);
  auto* invite = dynamic_cast<PopupPVPInvite*>(PopupManager::Instance()->Open(PopupType::PopupPVPInvite));
  ASSERT_NE(invite, nullptr);
  invite->GoToPVP();
  EXPECT_EQ(PVPGameManager::enterWhere, PVPEnterWhere::INVITATION);
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::activeSceneName() == ScenePVPGame::kSceneName; }, 300));
}

}  // namespace
}  // namespace emberglen::testing
