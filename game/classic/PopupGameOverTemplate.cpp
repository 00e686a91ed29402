/*
 * Builds the widget tree of the continue offer and registers the builder under its popup type.
 * When the builder runs it attaches the popup component to the root, hands it raw pointers to the
 * widgets its own code drives later, and wires the three buttons to its methods. Fixed captions
 * are bound here by their language key, while the remaining score and the price are left for the
 * popup to fill in.
 */
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/ResultArt.h"
#include "game/common/TierUI.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

constexpr Vector2 kCardSize{900.f, 1160.f};
constexpr float kRingSize = 320.f;
constexpr Vector2 kActionSize{660.f, 150.f};

// The ring that empties clockwise from the top as the seconds run out, over a dim full ring.
void BuildCountdown(GameObject* card, PopupGameOver* popup) {
  GameObject* ring = PopupStyle::Box("RemainTimer", card, {0.f, 140.f}, {kRingSize, kRingSize});
  PopupStyle::Picture(ring, ResultArt::Ring(), Palette::Get(Hue::Chip));
  // The fill has the sprite and the size of its parent, so the two rings coincide and the dim one
  // shows wherever the fill is cut away.
  GameObject* fill = PopupStyle::Box("Fill", ring, {}, {kRingSize, kRingSize});
  Image* fillImage = PopupStyle::Picture(fill, ResultArt::Ring(), Palette::Get(Hue::Ember));
  fillImage->type = Image::Type::Filled;
  fillImage->fillMethod = Image::FillMethod::Radial360;
  fillImage->fillOrigin = Image::Radial360Top;
  fillImage->fillClockwise = true;
  popup->remainTimerImage = fillImage;
  popup->remainTimeText = PopupStyle::Label(ring, "RemainTime", {0.f, 4.f}, {220.f, 180.f}, 140.f, Color::white());
  // Placeholder that matches startRemainTime, which is 10 seconds; it is a literal, so a change of
  // that constant needs a change here too.
  popup->remainTimeText->text = "10";
}

}  // namespace

// The builder captures nothing, so each popup it builds gets its own widgets and the text manager
// is looked up at build time, not at registration.
void PopupGameOver::RegisterTemplate() {
  PopupList::Register(PopupType::PopupGameOver, [](GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    GameObject* card = PopupStyle::Panel(root, kCardSize);
    PopupGameOver* popup = root.AddComponent<PopupGameOver>();
    // A tap beside the offer must not leave the run stopped: only giving up ends it.
    popup->useBackBlockClose = false;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_GameOver_Title");

    GameObject* tier = PopupStyle::Box("Tier", card, {0.f, 380.f}, {400.f, 120.f});
    popup->tierUI = TierUI::Create(tier, 116.f, 26.f);
    BuildCountdown(card, popup);

    popup->remainScoreText = PopupStyle::Body(card, {0.f, -75.f}, {780.f, 90.f});
    popup->remainScoreText->color = Palette::Get(Hue::Glow);

    const PopupStyle::StyledButton ad = PopupStyle::PrimaryButton(card, "RewardAdRestartButton", {0.f, -225.f}, kActionSize);
    GameObject* adMark = PopupStyle::Box("AdMark", &ad.image->gameObject(), {-250.f, 0.f}, {72.f, 72.f});
    PopupStyle::Picture(adMark, ResultArt::Play());
    // The label gives way to the mark: 520 wide and centred at 40 it spans -220 to 300, while the
    // mark takes -286 to -214 on a face that runs from -330 to 330.
    ad.label->transform().anchoredPosition = {40.f, 0.f};
    ad.label->transform().sizeDelta = {520.f, 120.f};
    texts->SetLangValue(ad.label, "Popup_GameOver_AdContinue");
    popup->rewardAdRestartButton = ad.button;
    ad.button->onClick.AddListener([popup] { popup->RewardAdRestart(); });

    const PopupStyle::StyledButton jewel =
        PopupStyle::SecondaryButton(card, "UseJewelRestartButton", {0.f, -405.f}, kActionSize);
    jewel.label->transform().anchoredPosition = {-120.f, 0.f};
    jewel.label->transform().sizeDelta = {360.f, 120.f};
    texts->SetLangValue(jewel.label, "Popup_GameOver_JewelContinue");
    const PopupStyle::PriceChip chip = PopupStyle::JewelPriceChip(&jewel.image->gameObject(), {170.f, 0.f}, 92.f);
    popup->restartJewelImage = chip.icon;
    popup->restartCostText = chip.price;
    // The free caption stands at the same spot as the price chip, so only one of the two can be
    // readable at a time. It starts hidden, which makes the price the initial state.
    popup->restartFreeText = PopupStyle::Label(&jewel.image->gameObject(), "RestartFree", {170.f, 0.f}, {276.f, 92.f},
                                               50.f, Palette::Get(Hue::Glow));
    texts->SetLangValue(popup->restartFreeText, "Popup_GameOver_FreeContinue");
    popup->restartFreeText->gameObject().SetActive(false);
    popup->useJewelRestartButton = jewel.button;
    jewel.button->onClick.AddListener([popup] { popup->UseJewelRestart(); });

    const PopupStyle::StyledButton close = PopupStyle::CloseButton(card);
    popup->closeButton = close.button;
    close.button->onClick.AddListener([popup] { popup->GameOver(); });
    // The offer opens without a visible way to decline. An inactive object takes no taps, so the
    // listener above can't fire until the button is activated.
    close.object->SetActive(false);
  });
}

}  // namespace emberglen
