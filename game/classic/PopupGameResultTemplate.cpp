/*
 * Lays out the result card and registers its builder. The helpers build the parts with several
 * pieces: the bonus meter and the like toggle are returned to the builder, while the jewel panel
 * and its advert button are stored straight into the popup. Captions that never change are bound
 * here by language key; song name, score, jewel counts and tier are left for SetData, which
 * reaches them through the pointers set here. The buttons and the toggle do nothing themselves but
 * call the popup's methods.
 */
#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "game/classic/PlayBonusSlider.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/ResultArt.h"
#include "game/common/PlayBonus.h"
#include "game/common/TierUI.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr Vector2 kCardSize{960.f, 1700.f};

// The gift, a bar that fills toward the bonus, and the points over the goal; a glow rings the
// gift once the bonus can be cashed.
PlayBonusSlider* BuildPlayBonus(GameObject* card) {
  GameObject* row = PopupStyle::Box("PlayBonusSlider", card, {0.f, 735.f}, {820.f, 110.f});
  PlayBonusSlider* meter = row->AddComponent<PlayBonusSlider>();

  // Made before the gift so that the gift, a later sibling, is drawn over it. At 130 wide against
  // 96 the glow shows 17 units on either side.
  GameObject* glow = PopupStyle::Box("CanReceive", row, {-350.f, 0.f}, {130.f, 130.f});
  PopupStyle::Picture(glow, engine::GeneratedSprites::Get().Circle(130), Palette::Get(Hue::Glow).WithAlpha(0.45f));
  meter->canReceiveGlow = glow;
  PopupStyle::Picture(PopupStyle::Box("Gift", row, {-350.f, 4.f}, {96.f, 96.f}), engine::Resources::LoadSprite(ArtPaths::kPresentBox));

  GameObject* bar = PopupStyle::Box("Bar", row, {20.f, 0.f}, {500.f, 40.f});
  PopupStyle::Rounded(bar, 20, Palette::Get(Hue::Chip));
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->transform().Stretch();
  PopupStyle::Rounded(fill, 20, Palette::Get(Hue::BonusYellow));
  engine::Slider* slider = bar->AddComponent<engine::Slider>();
  // The slider's range is the bonus goal itself, so one point is one unit and the bar is full
  // exactly when the goal is reached.
  slider->SetMaxValue(static_cast<float>(PlayBonus::canGetBonusValue));
  slider->SetFillRect(&fill->transform());
  // The bar is a readout; left interactable, a drag would move it away from the real points.
  slider->SetInteractable(false);
  meter->slider = slider;

  meter->currentStateText = PopupStyle::Label(row, "CurrentState", {300.f, 0.f}, {110.f, 80.f}, 56.f, Palette::Get(Hue::BonusYellow));
  // This text is aligned right and the goal left, so they read as one fraction: the boxes span 245
  // to 355 and 355 to 435 and meet at 355, whatever the number of digits.
  meter->currentStateText->alignment = engine::TextAnchor::MiddleRight;
  meter->goalText = PopupStyle::Label(row, "Goal", {395.f, 0.f}, {80.f, 80.f}, 56.f, Color::white());
  meter->goalText->alignment = engine::TextAnchor::MiddleLeft;
  return meter;
}

// Two hearts lie on each other: the outline belongs to the toggle's own object and stays visible,
// while the full heart is the toggle's graphic and shows only when it is on.
engine::Toggle* BuildLike(GameObject* card, PopupGameResult* popup) {
  GameObject* like = PopupStyle::Box("LikeToggle", card, {400.f, 400.f}, {110.f, 110.f});
  Image* outline = like->AddComponent<Image>();
  outline->sprite = ResultArt::HeartOutline();
  outline->color = Palette::Get(Hue::Like);
  engine::Toggle* toggle = like->AddComponent<engine::Toggle>();
  Image* heart =
      PopupStyle::Picture(PopupStyle::Box("Heart", like, {}, {110.f, 110.f}), ResultArt::Heart(), Palette::Get(Hue::Like));
  toggle->SetGraphic(heart);
  toggle->onValueChanged.AddListener([popup](bool isOn) { popup->ToggleLikeCurrentSong(isOn); });
  return toggle;
}

// Creates two counts that SetData fills with the same total: the one on the panel, which the
// advert callback later doubles, and the one on the button, which says what the advert adds.
void BuildJewels(GameObject* card, PopupGameResult* popup, const LocalizingStringManager* texts) {
  GameObject* panel = PopupStyle::Box("CollectedJewelPanel", card, {0.f, 10.f}, {440.f, 130.f});
  // The radius is half of the panel's height of 130, which makes the ends full half circles.
  PopupStyle::Rounded(panel, 65, Palette::Get(Hue::Chip));
  PopupStyle::Picture(PopupStyle::Box("Jewel", panel, {-130.f, 0.f}, {110.f, 96.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
  popup->textCollectedJewel = PopupStyle::Label(panel, "Count", {50.f, 0.f}, {240.f, 110.f}, 80.f, Color::white());
  popup->collectedJewelPanel = panel;

  const PopupStyle::StyledButton ad =
      PopupStyle::PrimaryButton(card, "JewelRewardAdButton", {0.f, -160.f}, {680.f, 140.f});
  // Mark, jewel and count hang from the button's face, so they keep their places on it wherever
  // the button is moved.
  GameObject* face = &ad.image->gameObject();
  PopupStyle::Picture(PopupStyle::Box("AdMark", face, {-270.f, 0.f}, {64.f, 64.f}), ResultArt::Play());
  // The label is fitted between its neighbours: it spans -210 to 90, the mark ends at -238 and the
  // jewel starts at 120.
  ad.label->transform().anchoredPosition = {-60.f, 0.f};
  ad.label->transform().sizeDelta = {300.f, 110.f};
  texts->SetLangValue(ad.label, "Popup_Result_AdDouble");
  PopupStyle::Picture(PopupStyle::Box("Jewel", face, {160.f, 0.f}, {80.f, 70.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
  popup->textrewardADJewel = PopupStyle::Label(face, "Count", {255.f, 0.f}, {120.f, 100.f}, 56.f, Color::white());
  popup->jewelRewardAdButton = ad.button;
  ad.button->onClick.AddListener([popup] { popup->RewardAdBonusJewel(); });
}

}  // namespace

void PopupGameResult::RegisterTemplate() {
  PopupList::Register(PopupType::PopupGameResult, [](GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    // Added before the popup component, whose Awake looks the group up on this same object;
    // without it the popup would open with no fade.
    root.AddComponent<engine::CanvasGroup>();
    GameObject* card = PopupStyle::Panel(root, kCardSize);
    PopupGameResult* popup = root.AddComponent<PopupGameResult>();
    // Only its buttons leave the result: a stray tap beside it does nothing.
    popup->useBackBlockClose = false;

    popup->playBonusSlider = BuildPlayBonus(card);
    GameObject* tier = PopupStyle::Box("Tier", card, {0.f, 560.f}, {520.f, 150.f});
    popup->tierUI = TierUI::Create(tier, 150.f, 30.f);

    // Moved left to leave room for the heart: the name spans -400 to 320 and the toggle starts at
    // 345.
    popup->textSongName = PopupStyle::Label(card, "SongName", {-40.f, 400.f}, {720.f, 80.f}, 58.f,
                                            Palette::Get(Hue::Text));
    // A long name first shrinks from 58 down to 42 and only then is cut with an ellipsis, so it
    // neither becomes too small to read nor runs under the heart.
    popup->textSongName->bestFit = true;
    popup->textSongName->bestFitMinSize = 42.f;
    popup->textSongName->horizontalOverflow = engine::HorizontalWrapMode::Ellipsis;
    popup->likeToggle = BuildLike(card, popup);

    popup->textScore = PopupStyle::Label(card, "Score", {0.f, 255.f}, {700.f, 170.f}, 160.f, Color::white());
    popup->textScore->outlineDistance = 5.f;
    GameObject* best = PopupStyle::Box("NewBestTag", card, {0.f, 130.f}, {300.f, 64.f});
    PopupStyle::Rounded(best, 32, Palette::Get(Hue::Ember));
    Text* bestText = PopupStyle::Label(best, "Text", {}, {280.f, 56.f}, 38.f, Color::white());
    // Lets a longer translation shrink to stay inside the tag.
    bestText->bestFit = true;
    texts->SetLangValue(bestText, "Popup_Result_NewBest");
    popup->newBestTag = best;

    BuildJewels(card, popup, texts);

    Text* recommend = PopupStyle::Label(card, "RecommendTitle", {0.f, -300.f}, {800.f, 60.f}, 40.f,
                                        Palette::Get(Hue::Glow));
    texts->SetLangValue(recommend, "Popup_Result_Recommend");
    GameObject* slot = PopupStyle::Box("RecommendSong", card, {0.f, -440.f}, {900.f, 210.f});
    // The builder is read when the popup is built, so the app has to set it before then. Without
    // it lobbySongButton keeps its null button, and SetData skips the recommendation.
    if (PopupGameResult::recommendedSongButtonBuilder) {
      popup->lobbySongButton = PopupGameResult::recommendedSongButtonBuilder(slot);
    }

    const PopupStyle::StyledButton lobby = PopupStyle::SecondaryButton(card, "LobbyButton", {-215.f, -700.f});
    PopupStyle::AddIcon(lobby, ResultArt::Home());
    texts->SetLangValue(lobby.label, "Popup_Result_Lobby");
    lobby.button->onClick.AddListener([popup] { popup->ExitGameScene(); });

    const PopupStyle::StyledButton replay = PopupStyle::PrimaryButton(card, "ReplayButton", {215.f, -700.f});
    PopupStyle::AddIcon(replay, engine::Resources::LoadSprite(ArtPaths::kReplay));
    texts->SetLangValue(replay.label, "Popup_Result_Replay");
    replay.button->onClick.AddListener([popup] { popup->RestartGame(); });
    popup->firstSelected = replay.button;
  });
}

}  // namespace emberglen
