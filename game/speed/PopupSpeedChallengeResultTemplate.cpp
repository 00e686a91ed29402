/*
 * Builds the result popup's objects in code and registers that builder with PopupList under the
 * popup's type. The builder puts the popup component on the root, lays out the card from top to
 * bottom, and stores in the component the labels and objects that SetData later fills or toggles.
 * Fixed captions get their text here by language key, while the score, comment, jewel counts and
 * tip stay unset until SetData. Each button's click leads to one method of the popup.
 */
#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/speed/PopupSpeedChallengeResult.h"

namespace emberglen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;

// Everything on the card is placed against this size: the widest labels, 760 across, leave 70 free
// on either side of the 900.
constexpr Vector2 kCardSize{900.f, 1480.f};

// A button with an icon on its left and a label beside it.
PopupStyle::StyledButton IconButton(GameObject* card, bool primary, const char* name, Vector2 position,
                                    std::shared_ptr<engine::Sprite> icon, const char* key) {
  // The two styles differ only in the call made here; icon and label are then handled alike for
  // both.
  const PopupStyle::StyledButton made = primary ? PopupStyle::PrimaryButton(card, name, position)
                                                : PopupStyle::SecondaryButton(card, name, position);
  PopupStyle::AddIcon(made, std::move(icon));
  LocalizingStringManager::Instance()->SetLangValue(made.label, key);
  return made;
}

}  // namespace

void PopupSpeedChallengeResult::RegisterTemplate() {
  PopupList::Register(PopupType::PopupSpeedChallengeResult, [](GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    // The group sits on the root, above the card, so PlayOpenAnimation's fade takes in the whole
    // popup through one alpha value.
    engine::CanvasGroup* group = root.AddComponent<engine::CanvasGroup>();
    GameObject* card = PopupStyle::Panel(root, kCardSize);
    auto* popup = root.AddComponent<PopupSpeedChallengeResult>();
    popup->canvas = group;
    // Only its buttons leave the result: a stray tap beside it does nothing.
    popup->useBackBlockClose = false;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Speed_Challenge_Result_Title");

    Text* caption = PopupStyle::Label(card, "ScoreCaption", {0.f, 460.f}, {760.f, 70.f}, 44.f, Palette::Get(Hue::Glow));
    texts->SetLangValue(caption, "Popup_Speed_Challenge_Result_Songs");
    popup->textScore = PopupStyle::Label(card, "Score", {0.f, 330.f}, {760.f, 180.f}, 170.f, Color::white());
    popup->textScore->outlineDistance = 5.f;

    GameObject* best = PopupStyle::Box("BestTag", card, {0.f, 195.f}, {300.f, 64.f});
    // A radius of 32 is half the tag's height of 64, which makes its ends fully round; the jewel
    // panel does the same with 65 of 130.
    PopupStyle::Rounded(best, 32, Palette::Get(Hue::Ember));
    Text* bestText = PopupStyle::Label(best, "Text", {}, {280.f, 56.f}, 38.f, Color::white());
    // The text fits itself to the 280 by 56 box, as translations differ in length.
    bestText->bestFit = true;
    texts->SetLangValue(bestText, "Popup_Result_NewBest");
    popup->tagBest = best;
    // Same position as the best tag, on purpose: SetData shows one and hides the other.
    popup->textComment = PopupStyle::Label(card, "Comment", {0.f, 195.f}, {760.f, 70.f}, 46.f, Palette::Get(Hue::Text));

    GameObject* jewels = PopupStyle::Box("JewelPanel", card, {0.f, 50.f}, {440.f, 130.f});
    PopupStyle::Rounded(jewels, 65, Palette::Get(Hue::Chip));
    PopupStyle::Picture(PopupStyle::Box("Jewel", jewels, {-130.f, 0.f}, {110.f, 96.f}),
                        engine::Resources::LoadSprite(ArtPaths::kJewel));
    popup->textJewelCount = PopupStyle::Label(jewels, "Count", {50.f, 0.f}, {240.f, 110.f}, 80.f, Color::white());

    const PopupStyle::StyledButton ad = PopupStyle::PrimaryButton(card, "BonusJewelButton", {0.f, -120.f}, {680.f, 140.f});
    GameObject* face = &ad.image->gameObject();
    PopupStyle::Picture(PopupStyle::Box("AdMark", face, {-270.f, 0.f}, {64.f, 64.f}),
                        engine::Resources::LoadSprite(ArtPaths::kPlay));
    // The label moves left to make room for the jewel and its count. At 300 wide around -60 it
    // spans -210 to 90, between the play mark, which ends at -238, and the jewel, which begins at
    // 120.
    ad.label->transform().anchoredPosition = {-60.f, 0.f};
    ad.label->transform().sizeDelta = {300.f, 110.f};
    texts->SetLangValue(ad.label, "Popup_Speed_Challenge_Result_AdMore");
    PopupStyle::Picture(PopupStyle::Box("Jewel", face, {160.f, 0.f}, {80.f, 70.f}),
                        engine::Resources::LoadSprite(ArtPaths::kJewel));
    popup->textBonusJewelCount = PopupStyle::Label(face, "Count", {255.f, 0.f}, {120.f, 100.f}, 56.f, Color::white());
    // Kept so that the button can be hidden once its advert has paid, and shown again by SetData.
    popup->bonusJewelButton = ad.button;
    // The raw pointer is enough here and in the listeners below: the popup sits on the root and
    // the buttons hang under it, so they belong to the same object tree.
    ad.button->onClick.AddListener([popup] { popup->GetRewardTwiceByAds(); });

    popup->textTip = PopupStyle::Body(card, {0.f, -300.f}, {760.f, 150.f});

    const PopupStyle::StyledButton share = IconButton(card, false, "ShareButton", {0.f, -470.f},
                                                      engine::Resources::LoadSprite(ArtPaths::kIconShare),
                                                      "Popup_Speed_Challenge_Result_Share");
    share.button->onClick.AddListener([popup] { popup->ShareResult(); });
    const PopupStyle::StyledButton lobby = IconButton(card, false, "LobbyButton", {-215.f, -630.f},
                                                      engine::Resources::LoadSprite(ArtPaths::kHome), "Popup_Result_Lobby");
    lobby.button->onClick.AddListener([popup] { popup->GoToLobby(); });
    // Retry alone of these three takes the primary style, and shares its row with the lobby
    // button, 215 to either side of the middle.
    const PopupStyle::StyledButton retry = IconButton(card, true, "RetryButton", {215.f, -630.f},
                                                      engine::Resources::LoadSprite(ArtPaths::kReplay),
                                                      "Popup_Result_Replay");
    retry.button->onClick.AddListener([popup] { popup->Retry(); });
  });
}

}  // namespace emberglen
