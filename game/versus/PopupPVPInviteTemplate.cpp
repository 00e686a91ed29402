/*
 * Builds the invitation popup, a card with a title, a description and one button, and registers
 * the builder under its popup type. The texts are given as language keys.
 */
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/versus/PopupPVPInvite.h"

namespace emberglen {

void PopupPVPInvite::RegisterTemplate() {
  PopupList::Register(PopupType::PopupPVPInvite, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 600.f});
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Pvp_Invite_Title");
    PopupPVPInvite* popup = root.AddComponent<PopupPVPInvite>();
    texts->SetLangValue(PopupStyle::Body(card, {0.f, 30.f}, {720.f, 250.f}), "Popup_Pvp_Invite_Desc");
    const PopupStyle::StyledButton go = PopupStyle::PrimaryButton(card, "GoButton", {0.f, -190.f});
    texts->SetLangValue(go.label, "Popup_Pvp_Invite_Go");
    // Accepting leads to GoToPVP, which loads the versus scene. No button for declining is built
    // here.
    go.button->onClick.AddListener([popup] { popup->GoToPVP(); });
  });
}

}  // namespace emberglen
