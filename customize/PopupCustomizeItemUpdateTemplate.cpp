/*
 * Builds the update popup's object tree: a card with title, content box and body text, an OK
 * button and a close button, both leading to OnPopupClose. The builder fills the pointers that
 * SetData later writes through.
 */
#include "customize/CustomizeUpdateShowcase.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{1000.f, 1180.f};

}  // namespace

void PopupCustomizeItemUpdate::RegisterTemplate() {
  CustomizeUpdateShowcase::RegisterTemplates();
  PopupList::Register(PopupType::PopupCustomizeItemUpdate, [](engine::GameObject& root) {
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupCustomizeItemUpdate* popup = root.AddComponent<PopupCustomizeItemUpdate>();
    popup->textTitle = PopupStyle::Title(card);
    // The display objects' own constant sizes this box, so a change there resizes the area too,
    // while the description below keeps its fixed place.
    popup->content = PopupStyle::Box("Content", card, {0.f, 150.f}, CustomizeUpdateShowcase::kAreaSize);
    popup->textDesc = PopupStyle::Body(card, {0.f, -210.f}, {860.f, 200.f});

    const PopupStyle::StyledButton ok = PopupStyle::PrimaryButton(card, "OKButton", {0.f, -450.f});
    LocalizingStringManager::Instance()->SetLangValue(ok.label, "Popup_OK");
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
    popup->firstSelected = ok.button;
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
