/*
 * Registers a builder that assembles the reward-ad popup under a given root object. The builder
 * makes the card, puts the popup component on the root, and fills the card from the title down to
 * the watch button. On the way it hands the component the two texts and the button, so they must
 * be in place before the component is asked to fill or use them. Taps on the watch and close
 * buttons end in methods of that component.
 */
#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/PopupRewardAd.h"
#include "game/classic/ResultArt.h"

namespace emberglen {

void PopupRewardAd::RegisterTemplate() {
  PopupList::Register(PopupType::PopupRewardAd, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, {860.f, 980.f});
    PopupRewardAd* popup = root.AddComponent<PopupRewardAd>();
    // Laid over the continue offer, whose paused countdown stays in view beneath it.
    popup->canOverlapPopup = true;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Reward_Ad_Title");

    engine::GameObject* glow = PopupStyle::Box("Glow", card, {0.f, 200.f}, {300.f, 300.f});
    PopupStyle::Picture(glow, engine::GeneratedSprites::Get().Circle(300), Palette::Get(Hue::Glow).WithAlpha(0.18f));
    // The jewel is 200 wide inside a 300 wide glow, and its centre sits 15 units further up (215
    // against 200).
    PopupStyle::Picture(PopupStyle::Box("Jewel", card, {0.f, 215.f}, {200.f, 172.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
    popup->textRewardCount =
        PopupStyle::Label(card, "RewardCount", {0.f, 60.f}, {400.f, 110.f}, 90.f, Palette::Get(Hue::Glow));
    popup->textRewardAdDesc = PopupStyle::Body(card, {0.f, -110.f}, {720.f, 180.f});

    const PopupStyle::StyledButton ad =
        PopupStyle::PrimaryButton(card, "RewardAdButton", {0.f, -330.f}, PopupStyle::kWideButtonSize);
    // The mark hangs on the button's own image, so its offset counts from the button and not from
    // the card.
    PopupStyle::Picture(PopupStyle::Box("AdMark", &ad.image->gameObject(), {-210.f, 0.f}, {64.f, 64.f}),
                        ResultArt::Play());
    // The label makes room for the mark: counted from the button's centre it spans -160 to 240,
    // while the mark spans -242 to -178, which leaves 18 units between them.
    ad.label->transform().anchoredPosition = {40.f, 0.f};
    ad.label->transform().sizeDelta = {400.f, 110.f};
    texts->SetLangValue(ad.label, "Popup_Reward_Ad_Watch");
    popup->rewardAdButton = ad.button;
    // The listener holds a plain pointer, so the component has to live as long as the button; it
    // does while both belong to the same root.
    ad.button->onClick.AddListener([popup] { popup->ViewRewardAD(); });

    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
