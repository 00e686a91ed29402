/*
 * Builds the card that asks for a store rating and registers it under its popup type. The only
 * ways on are the rate button, which goes through GoToReview, and the close button, which merely
 * closes.
 */
#include <string>

#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/PopupGoToReview.h"

namespace emberglen {

void PopupGoToReview::RegisterTemplate() {
  PopupList::Register(PopupType::PopupGoToReview, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 900.f});
    PopupGoToReview* popup = root.AddComponent<PopupGoToReview>();
    // Over the result, which stays in view beneath it.
    popup->canOverlapPopup = true;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Review_Title");

    for (int i = 0; i < 5; ++i) {
      // Centres the row on the middle star: i from 0 to 4 gives x of -260, -130, 0, 130 and 260.
      // Stars 0, 2 and 4 sit at 220 and the other two at 200, a slight zigzag.
      engine::GameObject* star = PopupStyle::Box("Star" + std::to_string(i), card,
                                                 {(static_cast<float>(i) - 2.f) * 130.f, 200.f + (i % 2 ? 0.f : 20.f)},
                                                 {110.f, 110.f});
      engine::Image* image = star->AddComponent<engine::Image>();
      image->sprite = engine::Resources::LoadSprite(ArtPaths::kStar);
      image->color = Palette::Get(Hue::Glow);
      // The stars are decoration and take no taps; the rating itself is given in the store.
      image->raycastTarget = false;
    }
    texts->SetLangValue(PopupStyle::Body(card, {0.f, -20.f}, {720.f, 220.f}), "Popup_Review_Desc");

    const PopupStyle::StyledButton rate =
        PopupStyle::PrimaryButton(card, "RateButton", {0.f, -280.f}, PopupStyle::kWideButtonSize);
    texts->SetLangValue(rate.label, "Popup_Review_Rate");
    rate.button->onClick.AddListener([popup] { popup->GoToReview(); });
    // Closing this way doesn't call SetReview, so the player may be asked again after another good
    // run.
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
