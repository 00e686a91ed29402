/*
 * Builds the yes/no dialog: the registered function fills a root with a card, a title, the
 * question's label and two buttons. It runs when a copy is built, not at each opening of a pooled
 * one, so the fixed labels are set here while the question waits for SetData.
 */
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupCommon.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"

namespace emberglen {

void PopupCommon::RegisterTemplate() {
  PopupList::Register(PopupType::PopupCommon, [](engine::GameObject& root) {
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {900.f, 640.f});
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Common_Title");
    PopupCommon* popup = root.AddComponent<PopupCommon>();
    popup->textQuestion = PopupStyle::Body(card, {0.f, 40.f}, {760.f, 260.f});
    const PopupStyle::StyledButton no = PopupStyle::SecondaryButton(card, "NoButton", {-205.f, -205.f});
    texts->SetLangValue(no.label, "Popup_Common_No");
    no.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
    const PopupStyle::StyledButton yes = PopupStyle::PrimaryButton(card, "YesButton", {205.f, -205.f});
    texts->SetLangValue(yes.label, "Popup_Common_Yes");
    // UseCallback closes first, so closeEvent runs before the confirmed action.
    yes.button->onClick.AddListener([popup] { popup->UseCallback(); });
  });
}

}  // namespace emberglen
