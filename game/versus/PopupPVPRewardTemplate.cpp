/*
 * Builds the reward popup and registers the builder under its popup type. The card holds the
 * trophy, a chip with the place's jewels, the advert button with the extra amount, and an OK
 * button. The amounts and the trophy's sprite are left open here, since they depend on the place
 * that SetData receives later.
 */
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
#include "game/versus/PopupPVPReward.h"

namespace emberglen {

void PopupPVPReward::RegisterTemplate() {
  PopupList::Register(PopupType::PopupPVPReward, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 1000.f});
    PopupPVPReward* popup = root.AddComponent<PopupPVPReward>();
    // Shown over the result, which stays in view beneath it.
    popup->canOverlapPopup = true;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Pvp_Reward_Title");

    popup->imageTrophy = PopupStyle::Picture(PopupStyle::Box("Trophy", card, {0.f, 190.f}, {320.f, 320.f}), nullptr);
    // The order of the paths matters: SetData takes the sprite at rank - 1, so first place's
    // trophy has to come first.
    for (const std::string_view path : ArtPaths::kVersusTrophy) popup->spriteTrophy.push_back(engine::Resources::LoadSprite(path));

    engine::GameObject* reward = PopupStyle::Box("Reward", card, {0.f, -60.f}, {400.f, 130.f});
    PopupStyle::Rounded(reward, 65, Palette::Get(Hue::Chip));
    PopupStyle::Picture(PopupStyle::Box("Jewel", reward, {-110.f, 0.f}, {100.f, 86.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
    popup->textReward = PopupStyle::Label(reward, "Count", {50.f, 0.f}, {220.f, 110.f}, 80.f, engine::Color::white());

    const PopupStyle::StyledButton ad = PopupStyle::PrimaryButton(card, "AdButton", {0.f, -230.f}, {680.f, 140.f});
    // The mark, jewel and amount are parented to the button's own image, so they belong to the
    // button and are placed from its centre.
    engine::GameObject* face = &ad.image->gameObject();
    PopupStyle::Picture(PopupStyle::Box("AdMark", face, {-270.f, 0.f}, {64.f, 64.f}), engine::Resources::LoadSprite(ArtPaths::kPlay));
    // The label is moved left and narrowed to make room: 300 wide around -60, it spans -210 to 90,
    // between the advert mark ending at -238 and the jewel starting at 120.
    ad.label->transform().anchoredPosition = {-60.f, 0.f};
    ad.label->transform().sizeDelta = {300.f, 110.f};
    texts->SetLangValue(ad.label, "Popup_Pvp_Reward_Ad");
    PopupStyle::Picture(PopupStyle::Box("Jewel", face, {160.f, 0.f}, {80.f, 70.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
    popup->textAdReward = PopupStyle::Label(face, "Count", {255.f, 0.f}, {120.f, 100.f}, 56.f, engine::Color::white());
    popup->adButton = ad.button;
    ad.button->onClick.AddListener([popup] { popup->RewardAdBonusJewel(); });

    const PopupStyle::StyledButton ok = PopupStyle::SecondaryButton(card, "OkButton", {0.f, -400.f});
    texts->SetLangValue(ok.label, "Popup_OK");
    // Closing gives nothing up but the advert offer, as the place's jewels are already paid.
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
