/*
 * Registers the builder of the present box popup and builds its reward slots. The builder makes
 * the closed box, the opened box, the description, the slot area and the claim button on one card,
 * and stores them in the popup's fields. Taps on the closed box go to TapPresentBox and the claim
 * button goes to OnBackButtonPress. PrepareAnimations and SetData read those fields, so they have
 * to run after the parts exist.
 */
#include <string>

#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/RewardUI.h"
#include "game/common/CustomizeItemIcon.h"
#include "lobby/PopupOpenPresentBox.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

// The heights below are offsets from the card's centre and depend on one another. The opened box
// grows to 450, so it reaches down to 255 - 225 = 30, just above the slot area's top at -200 + 216
// = 16. The description overlaps the slot area, which works because it is hidden once the box
// opens.
constexpr Vector2 kCardSize{960.f, 1400.f};
constexpr Vector2 kClosedBoxSize{460.f, 460.f};
constexpr float kClosedBoxY = -10.f;
// Grows to one and a half times this as it opens.
constexpr Vector2 kOpenedBoxSize{300.f, 300.f};
constexpr float kOpenedBoxY = 255.f;
constexpr float kDescriptionY = -330.f;
constexpr float kSlotAreaY = -200.f;
constexpr float kClaimY = -565.f;

}  // namespace

// Used for the slots built with the popup and for those added at opening, so both look alike. The
// index goes into the object's name; the position is set later by LayoutSlots.
RewardUI* PopupOpenPresentBox::BuildRewardSlot(GameObject* area, int index) {
  GameObject* slot = PopupStyle::Box("Reward" + std::to_string(index), area, {}, kSlotSize);
  PopupStyle::Rounded(slot, 28, Palette::Get(Hue::Chip));
  RewardUI* reward = slot->AddComponent<RewardUI>();
  // The tile and item pictures are raised by 22 to leave the bottom of the slot to the count label
  // at -68. The pictures start without a sprite.
  reward->tileIcon = PopupStyle::Picture(PopupStyle::Box("TileIcon", slot, {0.f, 22.f}, {84.f, 134.f}), nullptr);
  // An item has no count line, so it takes the whole slot.
  constexpr Vector2 kItemSize{kSlotSize.x - 8.f, kSlotSize.y - 8.f};
  reward->customizeItemBody =
      PopupStyle::Picture(PopupStyle::Box("CustomizeItemBody", slot, {}, kItemSize), nullptr);
  reward->customizeItemIcon = CustomizeItemIcon::Create(PopupStyle::Box("CustomizeItemIcon", slot, {}, kItemSize));
  reward->itemIcon = PopupStyle::Picture(PopupStyle::Box("ItemIcon", slot, {0.f, 22.f}, {112.f, 96.f}), nullptr);
  reward->countText =
      PopupStyle::Label(slot, "Count", {0.f, -68.f}, {kSlotSize.x - 16.f, 56.f}, 44.f, Palette::Get(Hue::Glow));
  reward->countText->bestFit = true;
  reward->countText->bestFitMinSize = 26.f;
  return reward;
}

void PopupOpenPresentBox::RegisterTemplate() {
  PopupList::Register(PopupType::PopupOpenPresentBox, [](GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    root.AddComponent<engine::CanvasGroup>();
    GameObject* card = PopupStyle::Panel(root, kCardSize);
    PopupOpenPresentBox* popup = root.AddComponent<PopupOpenPresentBox>();
    // The boxes are the run's winnings: only the claim button leaves, once they are open.
    popup->useBackBlockClose = false;

    texts->SetLangValue(PopupStyle::Title(card), "Popup_Present_Box_Title");

    popup->closedBox = PopupStyle::Box("PresentBox", card, {0.f, kClosedBoxY}, kClosedBoxSize);
    engine::Image* closed =
        PopupStyle::Picture(popup->closedBox, engine::Resources::LoadSprite(ArtPaths::kPresentBoxClosed));
    // The picture is the button's target graphic and must accept raycasts for taps to reach it.
    closed->raycastTarget = true;
    engine::Button* tap = popup->closedBox->AddComponent<engine::Button>();
    tap->SetTargetGraphic(closed);
    tap->onClick.AddListener([popup] { popup->TapPresentBox(); });
    popup->firstSelected = tap;

    popup->openedBox = PopupStyle::Box("OpenedBox", card, {0.f, kOpenedBoxY}, kOpenedBoxSize);
    PopupStyle::Picture(popup->openedBox, engine::Resources::LoadSprite(ArtPaths::kPresentBoxOpened));

    engine::Text* description = PopupStyle::Body(card, {0.f, kDescriptionY}, {820.f, 120.f});
    texts->SetLangValue(description, "Popup_Present_Box_Desc");
    popup->description = &description->gameObject();

    // Five columns of 178 and two rows of 216 give 890 by 432, the space LayoutSlots keeps the
    // grid within.
    popup->slotArea = PopupStyle::Box("Rewards", card, {0.f, kSlotAreaY},
                                      {kSlotPitch.x * kSlotsPerRow, kSlotPitch.y * kFullSizeRows});
    // Slots are added in index order, so the next free index is the list's size, which
    // OpenPresentBox relies on when it adds more.
    for (int i = 0; i < kSlotCount; ++i) popup->rewardUIs.push_back(BuildRewardSlot(popup->slotArea, i));

    const PopupStyle::StyledButton claim =
        PopupStyle::PrimaryButton(card, "ClaimButton", {0.f, kClaimY}, PopupStyle::kWideButtonSize);
    texts->SetLangValue(claim.label, "Popup_Present_Box_Claim");
    // Goes through the back key's handler, so both ways out obey the same check that the box is
    // open.
    claim.button->onClick.AddListener([popup] { popup->OnBackButtonPress(); });
    popup->claimButton = claim.button;

    popup->PrepareAnimations();
    // Starts in the closed state with no slots shown, until a real count arrives.
    popup->SetData(0);
  });
}

}  // namespace emberglen
