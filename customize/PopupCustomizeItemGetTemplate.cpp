/*
 * Registers the builder of the popup that presents a gained item. It fixes the title, description
 * and buttons, while the picture stays without an item until SetData draws through the pointer
 * saved here.
 */
#include "customize/CustomizeItemFrame.h"
#include "customize/PopupCustomizeItemGet.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{900.f, 1060.f};
constexpr float kItemHeight = 420.f;

}  // namespace

void PopupCustomizeItemGet::RegisterTemplate() {
  PopupList::Register(PopupType::PopupCustomizeItemGet, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupCustomizeItemGet* popup = root.AddComponent<PopupCustomizeItemGet>();
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Customize_Item_Get_Title");
    // SetData skips drawing when this pointer is null, so losing the assignment would leave the
    // picture empty without an error.
    popup->itemPicture = BuildCustomizeItemFrame(card, {0.f, 110.f}, kItemHeight);
    texts->SetLangValue(PopupStyle::Body(card, {0.f, -250.f}, {780.f, 110.f}), "Popup_Customize_Item_Get_Desc");

    const PopupStyle::StyledButton ok = PopupStyle::PrimaryButton(card, "OKButton", {0.f, -410.f});
    texts->SetLangValue(ok.label, "Popup_OK");
    // OK does the same as the close button: both only close the popup, and neither grants
    // anything.
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
    popup->firstSelected = ok.button;
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
