/*
 * Builds the versus result popup in code and registers the builder under its popup type. The
 * builder lays out a card with one row per place and two buttons, and wires the buttons to
 * GoToLobby and RestartGame. BuildRow creates a row's texts and pictures and stores them in its
 * PVPResultUserProfile, leaving the place's own data to be filled in by
 * PopupPVPGameResult::SetData. Rows are stored by place, which is the order SetData ranks the
 * players in.
 */
#include <string>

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
#include "game/common/CustomizeTileUI.h"
#include "game/versus/PVPResultUserProfile.h"
#include "game/versus/PopupPVPGameResult.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr Vector2 kCardSize{960.f, 1500.f};
// At 860 wide the row leaves 50 on either side of the 960 card.
constexpr Vector2 kRowSize{860.f, 230.f};
constexpr float kFirstRowY = 470.f;
// Centre to centre: with rows 230 high this leaves a gap of 20.
constexpr float kRowSpacing = 250.f;

// One place: its number, the player's design and name, the score and the place's jewels.
PVPResultUserProfile* BuildRow(GameObject* card, int place) {
  // Places count from 1, so first place sits at 470 and the others at 220, -30 and -280, clear of
  // the buttons at -600.
  const float y = kFirstRowY - kRowSpacing * static_cast<float>(place - 1);
  GameObject* root = PopupStyle::Box("Rank" + std::to_string(place), card, {0.f, y}, kRowSize);
  PVPResultUserProfile* row = root->AddComponent<PVPResultUserProfile>();
  // Both backgrounds are loaded up front because the row isn't known yet to be the player's or an
  // opponent's; it starts as an opponent's.
  row->myBackground = engine::Resources::LoadSprite(ArtPaths::kVersusCardMine);
  row->otherBackground = engine::Resources::LoadSprite(ArtPaths::kVersusCardOther);
  row->backgroundImage = root->AddComponent<Image>();
  row->backgroundImage->type = Image::Type::Sliced;
  row->backgroundImage->sprite = row->otherBackground;
  row->backgroundImage->raycastTarget = false;

  // The place number belongs to the row and not to a player, so it is written here once. Across
  // the row the number, design, texts and reward chip are centred at -370, -250, 20 and 315, and
  // their widths don't overlap.
  PopupStyle::Label(root, "Place", {-370.f, 0.f}, {80.f, 120.f}, 90.f, Palette::Get(Hue::Glow))->text =
      std::to_string(place);
  GameObject* design = PopupStyle::Box("Design", root, {-250.f, 0.f}, {130.f, 170.f});
  row->customizedImage = CustomizeTileUI::Create(design, "CustomizedImage");
  // The drawn design and the catalogue picture share one spot, so both start hidden. A row that
  // SetData has no player for keeps them so.
  row->customizedImage->gameObject().SetActive(false);
  row->tileImage = PopupStyle::Picture(PopupStyle::Box("TileImage", design, {}, {96.f, 170.f}), nullptr);
  row->tileImage->gameObject().SetActive(false);

  row->textName = PopupStyle::Label(root, "Name", {20.f, 45.f}, {360.f, 70.f}, 46.f, Color::white());
  row->textName->alignment = engine::TextAnchor::MiddleLeft;
  // Names and scores vary in length, so the text shrinks to fit its box, down to size 24.
  row->textName->bestFit = true;
  row->textName->bestFitMinSize = 24.f;
  row->textScore = PopupStyle::Label(root, "Score", {20.f, -45.f}, {360.f, 80.f}, 60.f, Palette::Get(Hue::Glow));
  row->textScore->alignment = engine::TextAnchor::MiddleLeft;
  row->textScore->bestFit = true;
  row->textScore->bestFitMinSize = 24.f;

  GameObject* reward = PopupStyle::Box("Reward", root, {315.f, 0.f}, {200.f, 110.f});
  // A radius of 55 is half the chip's height of 110, which makes its ends fully round.
  PopupStyle::Rounded(reward, 55, Palette::Get(Hue::Chip));
  PopupStyle::Picture(PopupStyle::Box("Jewel", reward, {-55.f, 0.f}, {70.f, 60.f}), engine::Resources::LoadSprite(ArtPaths::kJewel));
  row->textRankReward = PopupStyle::Label(reward, "Count", {35.f, 0.f}, {100.f, 90.f}, 54.f, Color::white());
  return row;
}

}  // namespace

void PopupPVPGameResult::RegisterTemplate() {
  PopupList::Register(PopupType::PopupPVPGameResult, [](GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    // Added ahead of the popup component, whose Awake looks the group up on this same object for
    // the opening fade.
    root.AddComponent<engine::CanvasGroup>();
    GameObject* card = PopupStyle::Panel(root, kCardSize);
    PopupPVPGameResult* popup = root.AddComponent<PopupPVPGameResult>();
    // Only its buttons leave the result: a stray tap beside it does nothing.
    popup->useBackBlockClose = false;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Pvp_Game_Result_Title");
    // Places are 1 to 4 and the array starts at 0, so place 1 goes to index 0, where SetData looks
    // for the winner.
    for (int place = 1; place <= kPlaceCount; ++place) popup->resultProfiles[static_cast<size_t>(place - 1)] = BuildRow(card, place);

    const PopupStyle::StyledButton lobby = PopupStyle::SecondaryButton(card, "LobbyButton", {-215.f, -600.f});
    PopupStyle::AddIcon(lobby, engine::Resources::LoadSprite(ArtPaths::kHome));
    texts->SetLangValue(lobby.label, "Popup_Result_Lobby");
    // The listener holds a plain pointer to the popup, which sits on the root that the button's
    // card is built under.
    lobby.button->onClick.AddListener([popup] { popup->GoToLobby(); });

    const PopupStyle::StyledButton replay = PopupStyle::PrimaryButton(card, "ReplayButton", {215.f, -600.f});
    PopupStyle::AddIcon(replay, engine::Resources::LoadSprite(ArtPaths::kReplay));
    texts->SetLangValue(replay.label, "Popup_Result_Replay");
    replay.button->onClick.AddListener([popup] { popup->RestartGame(); });
  });
}

}  // namespace emberglen
