/*
 * Registers the builder of the unlock popup: the item's picture, a description and one wide button
 * that shows the cost. The parts that depend on the item are saved in the component's fields, and
 * SetData and Refresh fill them later.
 */
#include "customize/CustomizeItemFrame.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "lobby/LockUI.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{900.f, 1120.f};
constexpr float kItemHeight = 420.f;
constexpr engine::Vector2 kLockSize{330.f, 96.f};

}  // namespace

void PopupCustomizeItemUnlock::RegisterTemplate() {
  PopupList::Register(PopupType::PopupCustomizeItemUnlock, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupCustomizeItemUnlock* popup = root.AddComponent<PopupCustomizeItemUnlock>();
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Customize_Item_Unlock_Title");
    popup->itemPicture = BuildCustomizeItemFrame(card, {0.f, 140.f}, kItemHeight);
    // Gets no text here, because the wording depends on whether the item is unlocked by adverts or
    // with jewels.
    popup->textDesc = PopupStyle::Body(card, {0.f, -220.f}, {780.f, 110.f});

    // The button carries the lock box: what the tap pays, jewels or the next advert.
    const PopupStyle::StyledButton unlock =
        PopupStyle::PrimaryButton(card, "UnlockButton", {0.f, -410.f}, PopupStyle::kWideButtonSize);
    // This box only displays the cost and gets no button of its own here; the click is handled by
    // the button around it.
    popup->lockUI = LockUI::Build(*PopupStyle::Box("Lock", unlock.object, {0.f, 0.f}, kLockSize));
    // The click does not close the popup by itself; UnlockCustomItem decides, and with too few
    // jewels it stays open.
    unlock.button->onClick.AddListener([popup] { popup->UnlockCustomItem(); });
    popup->firstSelected = unlock.button;
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
