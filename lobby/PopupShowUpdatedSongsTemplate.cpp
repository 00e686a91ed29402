/*
 * Registers the builder of the updated songs popup: a title, a description, a centred row of song
 * cards and two ways to close. The cards go into the popup's array in order from the left, which
 * is the order SetData fills them in.
 */
#include <string>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/UpdateSongButton.h"

namespace emberglen {

void PopupShowUpdatedSongs::RegisterTemplate() {
  PopupList::Register(PopupType::PopupShowUpdatedSongs, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {1020.f, 1200.f});
    PopupShowUpdatedSongs* popup = root.AddComponent<PopupShowUpdatedSongs>();
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Updated_Songs_Title");
    engine::Text* desc = PopupStyle::Body(card, {0.f, 410.f}, {860.f, 100.f});
    texts->SetLangValue(desc, "Popup_Updated_Songs_Desc");

    constexpr float kStep = UpdateSongButton::kCardWidth + 24.f;
    for (int i = 0; i < kButtonCount; ++i) {
      // Centres the row on the card: with three buttons the factors are -1, 0 and 1, so the middle
      // one sits at x 0 and its neighbours one step, a card's width plus 24, to either side.
      const float x = (static_cast<float>(i) - (kButtonCount - 1) * 0.5f) * kStep;
      popup->updateSongButtons[static_cast<size_t>(i)] =
          UpdateSongButton::Create(card, ("UpdateSong" + std::to_string(i)).c_str(), {x, -10.f});
    }

    const PopupStyle::StyledButton ok = PopupStyle::PrimaryButton(card, "OKButton", {0.f, -470.f});
    texts->SetLangValue(ok.label, "Popup_OK");
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
