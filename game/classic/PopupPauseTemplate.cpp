/*
 * Builds the pause card, a title over two wide buttons, and registers it under its popup type.
 */
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/PopupPause.h"

namespace emberglen {

void PopupPause::RegisterTemplate() {
  PopupList::Register(PopupType::PopupPause, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 600.f});
    // Both listeners below capture this pointer; the buttons sit under the same root as the
    // component. Unlike the game over and result popups, this one leaves useBackBlockClose at its
    // default.
    PopupPause* popup = root.AddComponent<PopupPause>();
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Pause_Title");

    const PopupStyle::StyledButton resume =
        PopupStyle::PrimaryButton(card, "ResumeButton", {0.f, 10.f}, PopupStyle::kWideButtonSize);
    texts->SetLangValue(resume.label, "Popup_Pause_Resume");
    resume.button->onClick.AddListener([popup] { popup->Resume(); });

    const PopupStyle::StyledButton lobby =
        PopupStyle::SecondaryButton(card, "LobbyButton", {0.f, -180.f}, PopupStyle::kWideButtonSize);
    texts->SetLangValue(lobby.label, "Popup_Pause_Lobby");
    // The lobby is the secondary button, as it gives up the run, while resuming is the primary
    // one.
    lobby.button->onClick.AddListener([popup] { popup->GoToLobby(); });
  });
}

}  // namespace emberglen
