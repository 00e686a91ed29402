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

GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint(anchor);
  o->transform().anchoredPosition = position;
  o->transform().sizeDelta = size;
  return o;
}

Image* Rounded(GameObject* o, int radius, Color color) {
  Image* image = o->AddComponent<Image>();
  image->sprite = engine::GeneratedSprites::Get().RoundedRect(radius);
  image->type = Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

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
  GameObject* root = Box("LobbySongButton", parent, {0.5f, 0.5f}, {}, kCardSize);
  Rounded(root, 36, kCardFace);
  LobbySongButton* card = root->AddComponent<LobbySongButton>();

  GameObject* number = Box("Number", root, {0.f, 0.5f}, {24.f, 0.f}, {140.f, 170.f});
  // Everything after the number box starts at one left edge.
  constexpr float kTextLeft = 196.f;
  Rounded(number, 28, kNumberFace);
  card->textNumber = PopupStyle::Label(number, "Text", {}, {130.f, 100.f}, 56.f, PopupStyle::kTitleColor);
  card->textNumber->bestFit = true;
  card->textRankChange = PopupStyle::Label(number, "RankChange", {0.f, -58.f}, {130.f, 40.f}, 30.f, kComposer);
  card->textRankChange->gameObject().SetActive(false);

  card->textSongName = LeftLabel(root, "SongName", kTextLeft, 50.f, {500.f, 64.f}, 50.f, PopupStyle::kBodyColor);
  card->textComposer = LeftLabel(root, "Composer", kTextLeft, -4.f, {500.f, 44.f}, 34.f, kComposer);
  card->textComposer->outlineDistance = 0.f;

  GameObject* badge = Box("Difficulty", root, {0.f, 0.5f}, {kTextLeft, -62.f}, {170.f, 52.f});
  card->imageDifficulty = Rounded(badge, 26, Color::white());
  card->textDifficulty = PopupStyle::Label(badge, "Text", {}, {156.f, 44.f}, 32.f, Color::white());
  card->textDifficulty->bestFit = true;
  card->textDifficulty->outlineColor = Color::black().WithAlpha(0.35f);
  card->textDifficulty->outlineDistance = 2.f;

  GameObject* tiers = Box("Tier", root, {0.f, 0.5f}, {kTextLeft + 190.f, -62.f}, {200.f, 56.f});
  card->tierUI = TierUI::Create(tiers, 54.f, 10.f);

  GameObject* play = Box("PlayButton", root, {1.f, 0.5f}, {-36.f, 0.f}, {140.f, 140.f});
  Image* face = play->AddComponent<Image>();
  face->sprite = engine::GeneratedSprites::Get().Circle(140);
  face->color = PopupStyle::kPrimary;
  card->playButton = play->AddComponent<engine::Button>();
  card->playButton->SetTargetGraphic(face);
  GameObject* icon = Box("Icon", play, {0.5f, 0.5f}, {6.f, 0.f}, {70.f, 70.f});
  Image* triangle = icon->AddComponent<Image>();
  triangle->sprite = ResultArt::Play();
  triangle->raycastTarget = false;
  card->playButton->onClick.AddListener([card] { card->OnPressPlayGame(); });
  return card;
}

}  // namespace emberglen
