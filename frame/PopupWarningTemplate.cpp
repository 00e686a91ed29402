/*
 * Registers a builder that assembles the warning dialog on the root object it is handed.
 */
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "frame/PopupWarning.h"

namespace emberglen {

void PopupWarning::RegisterTemplate() {
  PopupList::Register(PopupType::PopupWarning, [](engine::GameObject& root) {
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 600.f});
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Warning_Title");
    PopupWarning* popup = root.AddComponent<PopupWarning>();
    // SetData writes to this label later, so the builder has to assign it.
    popup->textWarning = PopupStyle::Body(card, {0.f, 30.f}, {720.f, 250.f});
    const PopupStyle::StyledButton ok = PopupStyle::PrimaryButton(card, "OkButton", {0.f, -190.f});
    texts->SetLangValue(ok.label, "Popup_OK");
    // Closing through OnPopupClose, not the manager's Close, is what lets the caller's close
    // action run.
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
