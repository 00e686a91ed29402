#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "game/classic/ResultArt.h"
#include "game/common/TierUI.h"
#include "lobby/LobbySongButton.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr Vector2 kCardSize{900.f, 210.f};
constexpr Color kCardFace = Color::Hex(0x3A3470);
constexpr Color kNumberFace = Color::Hex(0x221E3F);
constexpr Color kComposer = Color::Hex(0xB9B2E0);

// Placed by its left edge, `x` from the card's left edge.
Text* LeftLabel(GameObject* parent, const char* name, float x, float y, Vector2 size, float fontSize, Color color) {
  Text* label = PopupStyle::Label(parent, name, {}, size, fontSize, color);
  label->transform().SetAnchorPoint({0.f, 0.5f});
  label->transform().pivot = {0.f, 0.5f};
  label->transform().anchoredPosition = {x, y};
  label->alignment = engine::TextAnchor::MiddleLeft;
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label->bestFit = true;
  label->bestFitMinSize = 24.f;
  return label;
}

}  // namespace

LobbySongButton* LobbySongButton::Create(GameObject* parent) {
  GameObject* root = PopupStyle::Box("LobbySongButton", parent, {}, kCardSize);
  PopupStyle::Rounded(root, 36, kCardFace);
  LobbySongButton* card = root->AddComponent<LobbySongButton>();

  GameObject* number = PopupStyle::Box("Number", root, {24.f, 0.f}, {140.f, 170.f}, {0.f, 0.5f});
  // Everything after the number box starts at one left edge.
  constexpr float kTextLeft = 196.f;
  PopupStyle::Rounded(number, 28, kNumberFace);
  card->textNumber = PopupStyle::Label(number, "Text", {}, {130.f, 100.f}, 56.f, PopupStyle::kTitleColor);
  card->textNumber->bestFit = true;
  card->textRankChange = PopupStyle::Label(number, "RankChange", {0.f, -58.f}, {130.f, 40.f}, 30.f, kComposer);
  card->textRankChange->gameObject().SetActive(false);

  card->textSongName = LeftLabel(root, "SongName", kTextLeft, 50.f, {500.f, 64.f}, 50.f, PopupStyle::kBodyColor);
  card->textComposer = LeftLabel(root, "Composer", kTextLeft, -4.f, {500.f, 44.f}, 34.f, kComposer);
  card->textComposer->outlineDistance = 0.f;

  GameObject* badge = PopupStyle::Box("Difficulty", root, {kTextLeft, -62.f}, {170.f, 52.f}, {0.f, 0.5f});
  card->imageDifficulty = PopupStyle::Rounded(badge, 26, Color::white());
  card->textDifficulty = PopupStyle::Label(badge, "Text", {}, {156.f, 44.f}, 32.f, Color::white());
  card->textDifficulty->bestFit = true;
  card->textDifficulty->outlineColor = Color::black().WithAlpha(0.35f);
  card->textDifficulty->outlineDistance = 2.f;

  GameObject* tiers = PopupStyle::Box("Tier", root, {kTextLeft + 190.f, -62.f}, {200.f, 56.f}, {0.f, 0.5f});
  card->tierUI = TierUI::Create(tiers, 54.f, 10.f);

  GameObject* play = PopupStyle::Box("PlayButton", root, {-36.f, 0.f}, {140.f, 140.f}, {1.f, 0.5f});
  Image* face = play->AddComponent<Image>();
  face->sprite = engine::GeneratedSprites::Get().Circle(140);
  face->color = PopupStyle::kPrimary;
  card->playButton = play->AddComponent<engine::Button>();
  card->playButton->SetTargetGraphic(face);
  GameObject* icon = PopupStyle::Box("Icon", play, {6.f, 0.f}, {70.f, 70.f});
  Image* triangle = icon->AddComponent<Image>();
  triangle->sprite = ResultArt::Play();
  triangle->raycastTarget = false;
  card->playButton->onClick.AddListener([card] { card->OnPressPlayGame(); });
  return card;
}

}  // namespace emberglen
