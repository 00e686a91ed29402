/*
 * Claims present boxes by simulated touch: wait for the popup, tap the closed box, note the
 * rewards, back out of whatever covers the popup, then tap claim. Each wait is bounded in frames,
 * so a popup that never comes cannot hang the command.
 */
#include "app/PresentBoxClaim.h"

#include <functional>

#include "app/HeadlessRun.h"
#include "app/soak/ScreenFinger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupManager.h"
#include "lobby/PopupOpenPresentBox.h"

namespace emberglen::app {
namespace {

// Long enough for the popup's opening and the box's animation at 50 frames a second.
constexpr int kSettleFrames = 30;
// Ten seconds of game time at 50 frames a second.
constexpr int kMaxWaitFrames = 500;

// The last name also covers a value outside the listed cases.
const char* TypeName(RewardType type) {
  switch (type) {
    case RewardType::Jewel: return "Jewel";
    case RewardType::TilePiece: return "TilePiece";
    case RewardType::TileCustomItem: return "TileCustomItem";
    case RewardType::SongUnlockCount: break;
  }
  return "SongUnlockCount";
}

// Null when there is no popup manager or when another kind of popup is on top.
PopupOpenPresentBox* TopBoxes() {
  if (!PopupManager::HasInstance()) return nullptr;
  return dynamic_cast<PopupOpenPresentBox*>(PopupManager::Instance()->GetCurrentPopup());
}

// Tests before each step and once more after the last, so a condition met by the final frame still
// counts. A predicate that stays false makes it a plain wait.
bool StepFrames(HeadlessRun& headless, int frames, const std::function<bool()>& done) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    headless.game().Step();
  }
  return done();
}

bool TapAndLift(HeadlessRun& headless, ScreenFinger& finger, const engine::GameObject& target) {
  if (!finger.Tap(target)) return false;
  while (finger.busy()) {
    headless.game().Step();
    finger.Advance();
  }
  // One more frame after the finger is done, so the game can react to the lift.
  headless.game().Step();
  return true;
}

}  // namespace

nlohmann::json ClaimPresentBoxes(HeadlessRun& headless) {
  nlohmann::json claimed = nlohmann::json::array();
  if (!StepFrames(headless, kMaxWaitFrames, [] { return TopBoxes() != nullptr; })) return claimed;
  StepFrames(headless, kSettleFrames, [] { return false; });
  // Looked up again, as the popup on top may have changed during the settling frames.
  PopupOpenPresentBox* boxes = TopBoxes();
  ScreenFinger finger(headless.backend());
  if (!boxes || !TapAndLift(headless, finger, *boxes->closedBox)) return claimed;
  // Copied before the claim button is tapped, while the popup is still known to be there.
  for (const RewardInfo& reward : boxes->rewards) {
    claimed.push_back({{"type", TypeName(reward.reward)}, {"amount", reward.amount}, {"extraID", reward.extraID}});
  }
  // Unlock announcements the rewards raised sit on top of the box until they are closed.
  StepFrames(headless, kMaxWaitFrames, [&] {
    if (TopBoxes() == boxes) return true;
    if (!finger.busy()) finger.PressBack();
    finger.Advance();
    return false;
  });
  StepFrames(headless, kSettleFrames, [] { return false; });
  TapAndLift(headless, finger, boxes->claimButton->gameObject());
  return claimed;
}

}  // namespace emberglen::app
