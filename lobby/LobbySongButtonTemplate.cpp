/*
 * Builds the widget tree of a song card and wires its controls. Build lays the card face, attaches
 * the component, then has three helpers add the number and rank boxes, the text rows and the
 * action controls, storing the pointers they make in the card's fields. Those fields must be
 * filled before Build attaches the listeners that go through them. Create wraps Build for use
 * outside the list: it makes a root of the list's card size and scales it to fit its parent.
 */
#include <algorithm>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "game/classic/ResultArt.h"
#include "game/common/TierUI.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LockUI.h"
#include "lobby/RankChangeUI.h"
#include "lobby/SongCardParts.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;

// Everything after the number area starts at this left edge.
constexpr float kTextLeft = 204.f;
// The right-hand controls are placed by insets from the card's right edge, so they keep their
// place when the card's width changes, while the labels between the two sides give up the width.
constexpr float kRightInset = 26.f;
constexpr float kPlaySize = 140.f;
constexpr Vector2 kLockSize{190.f, 92.f};
constexpr float kPreviewSize = 116.f;
// The preview sits left of the wider of the play button and the lock box.
constexpr float kPreviewRight = kRightInset + kLockSize.x + 22.f;
constexpr float kSmallestFit = 0.8f;
constexpr Vector2 kLeft{0.f, 0.5f};
constexpr Vector2 kRight{1.f, 0.5f};

// Placed by its left edge, `x` from the card's left edge, and as wide as the card less `x` and
// `rightReserve`, so a narrower card keeps its text clear of the buttons.
Text* LeftLabel(GameObject* parent, const char* name, float x, float y, float rightReserve, float height,
                float fontSize, Color color) {
  Text* label = PopupStyle::Label(parent, name, {}, {}, fontSize, color);
  engine::RectTransform& box = label->transform();
  // The anchors span the parent's width, so sizeDelta.x is a difference from that width and has to
  // be negative. With x 204 and a reserve of 444 on a 1032 wide card, the label is 1032 - 648 =
  // 384 wide.
  box.anchorMin = {0.f, 0.5f};
  box.anchorMax = {1.f, 0.5f};
  box.pivot = {0.f, 0.5f};
  box.anchoredPosition = {x, y};
  box.sizeDelta = {-(x + rightReserve), height};
  label->alignment = engine::TextAnchor::MiddleLeft;
  // A long name gives up a little size, then ends in an ellipsis rather than becoming unreadable.
  label->horizontalOverflow = engine::HorizontalWrapMode::Ellipsis;
  label->bestFit = true;
  label->bestFitMinSize = fontSize * kSmallestFit;
  return label;
}

// The number box and the rank box take the same place and size, so a card is meant to show one of
// them at a time; both are left active here. They end at 24 + 152 = 176, which leaves 28 before
// the text column at 204.
void BuildNumberArea(GameObject& root, LobbySongButton& card) {
  GameObject* number = PopupStyle::Box("Number", &root, {24.f, 0.f}, {152.f, 184.f}, kLeft);
  PopupStyle::Rounded(number, 30, Palette::Get(Hue::Ink));
  // Created before the number's label and the lock picture, so as an earlier sibling it lies
  // behind them and can cover the whole box without hiding either.
  GameObject* locked = GameObject::Create("LockedBack", number);
  locked->transform().Stretch();
  PopupStyle::Rounded(locked, 30, Palette::Get(Hue::LockedCard));
  card.lockedBackground = locked;
  card.textNumber = PopupStyle::Label(number, "Text", {0.f, 6.f}, {136.f, 110.f}, 64.f, Palette::Get(Hue::Glow));
  card.textNumber->bestFit = true;
  GameObject* lock = PopupStyle::Box("Lock", number, {-6.f, 6.f}, {60.f, 60.f}, {1.f, 0.f});
  PopupStyle::Picture(lock, UISpriteLink::lockImage());
  card.lockImage = lock;
  card.numberArea = number;

  GameObject* rank = PopupStyle::Box("Rank", &root, {24.f, 0.f}, {152.f, 184.f}, kLeft);
  PopupStyle::Rounded(rank, 30, Palette::Get(Hue::Ink));
  GameObject* medal = PopupStyle::Box("Medal", rank, {0.f, 22.f}, {124.f, 124.f});
  card.imageRank = PopupStyle::Picture(medal, UISpriteLink::rankTop(0));
  card.textRank = PopupStyle::Label(medal, "Text", {0.f, 6.f}, {104.f, 70.f}, 44.f, Color::white());
  card.textRank->bestFit = true;
  card.textRank->bestFitMinSize = 20.f;
  GameObject* change = PopupStyle::Box("RankChange", rank, {0.f, -62.f}, {110.f, 40.f});
  card.rankChangeUI = RankChangeUI::Build(*change);
  card.rankArea = rank;
}

void BuildSongText(GameObject& root, LobbySongButton& card) {
  // The name runs up to the preview button, less room for its tag badge.
  constexpr float kNameReserve = kPreviewRight + kPreviewSize + 90.f;
  // The reserve is 238 + 116 + 90 = 444. The last 90 has to hold the 58 wide tag and the 10 of
  // kTagGap, so a bigger badge needs a bigger reserve.
  card.textSongName = LeftLabel(&root, "SongName", kTextLeft, 58.f, kNameReserve, 66.f, 48.f, Palette::Get(Hue::Text));
  // The composer row has no tag after it, so it takes back 60 of the reserve and still stops 30
  // short of the preview button.
  card.textComposer =
      LeftLabel(&root, "Composer", kTextLeft, 4.f, kNameReserve - 60.f, 46.f, 34.f, Palette::Get(Hue::Muted));
  card.textComposer->outlineDistance = 0.f;
  GameObject* tag = PopupStyle::Box("Tag", &root, {kTextLeft, 60.f}, {58.f, 58.f}, kLeft);
  card.imageTag = PopupStyle::Picture(tag, UISpriteLink::tagImage(TagType::Hot));

  // The lower row runs badge, tiers, heart. The offsets 168 and 340 come from the widths before
  // them: 150 plus a gap of 18, then 168 + 160 plus a gap of 12. The heart ends at 204 + 340 + 92
  // = 636, and the preview button begins at 1032 - 238 - 116 = 678; widening one item means moving
  // those after it.
  card.imageDifficulty =
      SongCardParts::DifficultyBadge(&root, {kTextLeft, -58.f}, {150.f, 52.f}, kLeft, &card.textDifficulty);
  GameObject* tiers = PopupStyle::Box("Tier", &root, {kTextLeft + 168.f, -58.f}, {160.f, 48.f}, kLeft);
  card.tierUI = TierUI::Create(tiers, 46.f, 8.f);
  card.favoriteToggle = SongCardParts::FavoriteToggle(&root, {kTextLeft + 340.f, -58.f}, 92.f, kLeft);
}

void BuildActions(GameObject& root, LobbySongButton& card) {
  const SongCardParts::Preview preview =
      SongCardParts::PreviewControl(&root, {-kPreviewRight, 0.f}, kPreviewSize, kRight);
  card.previewPlayButton = preview.play;
  card.previewStopButton = preview.stop;
  card.imagePreviewGauge = preview.gauge;

  // The play button is 50 narrower than the lock box, so it is moved in by half of that, 25, to
  // share the box's centre. One can then take the other's place without a sideways jump.
  card.playButton = SongCardParts::RoundButton(&root, "PlayButton",
                                               {-kRightInset - (kLockSize.x - kPlaySize) * 0.5f, 0.f}, kPlaySize,
                                               Palette::Get(Hue::Ember), kRight);
  PopupStyle::Picture(PopupStyle::Box("Icon", card.playButton->gameObject().Find("Face"), {6.f, 0.f}, {64.f, 64.f}),
                      ResultArt::Play());
  engine::Button* unlock = nullptr;
  card.lockUI = SongCardParts::LockBox(&root, {-kRightInset, 0.f}, kLockSize, kRight, &unlock);
  // The unlock button is not kept in a field of the card, so its listener has to be attached here
  // rather than in Build. The capture refers to the component itself, not to a local pointer, so
  // it holds for as long as the card exists.
  unlock->onClick.AddListener([&card] { card.UnlockSong(); });
}

}  // namespace

// The listeners hold a bare pointer to the card and are added once per call, so call this once for
// a root; a second call would add a second component and a second set of children.
LobbySongButton* LobbySongButton::Build(GameObject& root) {
  SongCardParts::CardFace(root, 40);
  LobbySongButton* card = root.AddComponent<LobbySongButton>();
  BuildNumberArea(root, *card);
  BuildSongText(root, *card);
  BuildActions(root, *card);

  // Added after the other parts so that it lies over them. It starts inactive and with zero alpha,
  // and its corner radius of 40 matches the card face, so the two values should change together.
  GameObject* flash = GameObject::Create("UnlockFlash", &root);
  flash->transform().Stretch();
  card->imageUnlockFlash = PopupStyle::Rounded(flash, 40, Palette::Get(Hue::Glow).WithAlpha(0.f));
  flash->SetActive(false);

  card->playButton->onClick.AddListener([card] { card->OnPressPlayGame(); });
  card->previewPlayButton->onClick.AddListener([card] { card->PlaySong(); });
  card->previewStopButton->onClick.AddListener([card] { card->StopSong(); });
  card->favoriteToggle->onValueChanged.AddListener([card](bool isOn) { card->ToggleFavorite(isOn); });
  return card;
}

LobbySongButton* LobbySongButton::Create(GameObject* parent) {
  GameObject* root = GameObject::Create("LobbySongButton", parent);
  root->transform().sizeDelta = {kCardWidth, kCardHeight};
  LobbySongButton* card = Build(*root);
  // Laid out at the list's size and scaled as a whole: squeezed instead, its name, heart and
  // preview would run into each other.
  if (parent) {
    // The smaller ratio wins, so the card fits both ways: a 516 by 200 slot gives min(0.5, 0.85) =
    // 0.5. The parent's rect must already have its size, since an empty one gives a scale of 0.
    // Without a parent the scale is left alone.
    const Vector2 slot = parent->transform().rect().size();
    const float scale = std::min(slot.x / kCardWidth, slot.y / kCardHeight);
    root->transform().localScale = {scale, scale};
  }
  return card;
}

}  // namespace emberglen
