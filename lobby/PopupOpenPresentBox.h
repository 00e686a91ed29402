#pragma once

#include <vector>

#include "data/RewardInfo.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "frame/Popup.h"
#include "game/classic/PresentBoxOpener.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace emberglen {

class RewardUI;

// Opens the present boxes a classic run dropped, before its result. One tap opens them all: each
// box's reward is drawn, granted and shown in its own slot. More boxes than the layout's slots
// get slots of their own, so nothing drawn goes unseen.
class PopupOpenPresentBox : public Popup, public PresentBoxOpener {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int kSlotsPerRow = 5;
  // Rows that fit the slot area at full size; more rows shrink the grid to fit.
  static constexpr int kFullSizeRows = 2;
  static constexpr engine::Vector2 kSlotSize{164.f, 200.f};
  static constexpr engine::Vector2 kSlotPitch{178.f, 216.f};

  engine::GameObject* closedBox = nullptr;  // the tap target "PresentBox"
  engine::GameObject* openedBox = nullptr;
  engine::GameObject* description = nullptr;
  engine::Button* claimButton = nullptr;
  engine::GameObject* slotArea = nullptr;
  std::vector<RewardUI*> rewardUIs;
  // The rewards of this opening in slot order, each already granted.
  std::vector<RewardInfo> rewards;
  int presentCount = 0;
  int remainTapCount = 1;

  // Shows the closed box for `presentCount` boxes, ready for a tap.
  void SetData(int presentCount) override;
  // A tap on the closed box: opens it once the taps it wants are spent, else shakes it.
  void TapPresentBox();
  void OpenPresentBox();
  // The claim button and the back key once the box is open; the close action shows the result.
  void OnBackButtonPress() override;
  bool isOpened() const { return opened_; }

  // The shake and the opening, made once with the popup and replayed at each use.
  void PrepareAnimations();

  // Builds slot `index` of the slot area, in the template's look.
  static RewardUI* BuildRewardSlot(engine::GameObject* area, int index);
  // Registers the template under "PopupOpenPresentBox" with the popup registry.
  static void RegisterTemplate();

 private:
  // Places the first `shown` slots in rows under the box, hides the others, and shrinks the grid
  // when it has more rows than fit.
  void LayoutSlots(int shown);

  engine::Sequence shake_;
  engine::Tween opening_;
  bool opened_ = false;
};

}  // namespace emberglen
