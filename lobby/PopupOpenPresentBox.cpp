/*
 * Runs the opening of a classic run's present boxes, from closed box to claimed rewards.
 * PrepareAnimations has to come first, then SetData resets the popup for a number of boxes. A tap
 * leads to OpenPresentBox, which draws, shows and grants the rewards and saves the player's data.
 * The opened_ flag ties the steps together: it stops a second grant and lets the popup be left.
 */
#include "lobby/PopupOpenPresentBox.h"

#include <algorithm>

#include "data/EarnedBy.h"
#include "data/PlayerDataManager.h"
#include "data/PresentBoxDraw.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/classic/GameManager.h"
#include "game/classic/RewardUI.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr float kShakeSeconds = 0.09f;
constexpr float kShakeStrength = 30.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
constexpr float kOpenedScale = 1.5f;
constexpr float kOpeningSeconds = 0.3f;

// Falls back to Easy when there is no current song, so a draw can be made outside a run.
Difficulty RunDifficulty() {
  return GameManager::currentSong ? GameManager::currentSong->difficulty : Difficulty::Easy;
}

}  // namespace

void PopupOpenPresentBox::PrepareAnimations() {
  // Two shakes of 0.09 seconds with opposite strengths. Auto-kill is off so that Restart can
  // replay the finished animations, and both are paused so that making them plays nothing.
  engine::RectTransform& closed = closedBox->transform();
  shake_ = engine::Sequence::Create()
               .Append(engine::DOShakeRotation(closed, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness))
               .Append(engine::DOShakeRotation(closed, kShakeSeconds, -kShakeStrength, kShakeVibrato, kShakeRandomness))
               .SetAutoKill(false)
               .SetUpdate(true);
  shake_.Pause();
  opening_ = engine::DOScale(openedBox->transform(), kOpenedScale, kOpeningSeconds)
                 .SetEase(engine::Ease::OutBack)
                 .SetAutoKill(false)
                 .SetUpdate(true);
  opening_.Pause();
}

void PopupOpenPresentBox::SetData(int count) {
  remainTapCount = 1;
  // A negative count becomes 0; the box then still opens, with no slots and nothing granted.
  presentCount = std::max(count, 0);
  opened_ = false;
  rewards.clear();
  closedBox->SetActive(true);
  closedBox->transform().localRotation = 0.f;
  description->SetActive(true);
  openedBox->SetActive(false);
  // Undoes the 1.5 scale the last opening ended on.
  openedBox->transform().localScale = {1.f, 1.f};
  claimButton->gameObject().SetActive(false);
  LayoutSlots(0);
}

void PopupOpenPresentBox::TapPresentBox() {
  if (opened_) return;
  remainTapCount -= 1;
  if (remainTapCount <= 0) {
    OpenPresentBox();
  } else {
    shake_.Restart();
  }
}

void PopupOpenPresentBox::OpenPresentBox() {
  if (opened_) return;
  // Set before anything is granted, so a repeated call returns at the check above and cannot grant
  // the rewards twice.
  opened_ = true;
  closedBox->SetActive(false);
  description->SetActive(false);
  openedBox->SetActive(true);
  claimButton->gameObject().SetActive(true);
  SoundManager::Instance()->PlaySFX("qorv_box_open");
  opening_.Restart();

  // Adds slots beyond the ones already built, for example two more when 7 boxes meet 5 slots. They
  // are kept for later openings, where LayoutSlots hides those not needed.
  while (static_cast<int>(rewardUIs.size()) < presentCount) {
    rewardUIs.push_back(BuildRewardSlot(slotArea, static_cast<int>(rewardUIs.size())));
  }
  LayoutSlots(presentCount);
  const Difficulty difficulty = RunDifficulty();
  PlayerDataManager* player = PlayerDataManager::Instance();
  for (int i = 0; i < presentCount; ++i) {
    // Each draw follows the grant before it, so a box never offers what an earlier box completed.
    const RewardInfo reward = PresentBoxDraw::Draw(difficulty);
    rewardUIs[static_cast<size_t>(i)]->SetRewardUI(reward);
    player->GetReward(reward, EarnedBy::GiftBox);
    AppEventManager::Instance()->SendGiftBoxUnlockedAppEvent(reward);
    rewards.push_back(reward);
  }
  // The run's record was saved before the boxes opened; what they gave must outlast a crash too.
  player->SaveData();
  // The closed box that held the focus has just been hidden, so the focus moves to the claim
  // button.
  if (engine::EventSystem* events = engine::EventSystem::Current()) {
    events->SetSelectedGameObject(&claimButton->gameObject());
  }
}

void PopupOpenPresentBox::OnBackButtonPress() {
  // Before the opening the boxes are still unclaimed; leaving would lose them.
  if (opened_) OnPopupClose();
}

void PopupOpenPresentBox::LayoutSlots(int shown) {
  // Rounds up: 7 slots make 2 rows, 11 make 3, and 0 make none. Three rows scale the grid by 2/3,
  // in width as well as height, to fit the space of two.
  const int rows = (shown + kSlotsPerRow - 1) / kSlotsPerRow;
  const float scale = rows > kFullSizeRows ? static_cast<float>(kFullSizeRows) / static_cast<float>(rows) : 1.f;
  slotArea->transform().localScale = {scale, scale};
  for (int i = 0; i < static_cast<int>(rewardUIs.size()); ++i) {
    engine::GameObject& slot = rewardUIs[static_cast<size_t>(i)]->gameObject();
    slot.SetActive(i < shown);
    if (i >= shown) continue;
    const int row = i / kSlotsPerRow;
    // Counts the slots in this row so that a short last row is centred. With 7 shown, the second
    // row holds 2, at x -89 and 89, and the rows sit at y 108 and -108.
    const int inRow = std::min(kSlotsPerRow, shown - row * kSlotsPerRow);
    const float x = (static_cast<float>(i % kSlotsPerRow) - static_cast<float>(inRow - 1) * 0.5f) * kSlotPitch.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * kSlotPitch.y;
    slot.transform().anchoredPosition = {x, y};
  }
}

}  // namespace emberglen
