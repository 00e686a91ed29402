/*
 * Builds the updated-songs card as a tree of boxes under one root, from the number at the top to
 * the play button at the bottom. The component is added right after the card's face, so the parts
 * can be stored in its fields as they are made. The taps are wired last, when the buttons exist.
 * The card comes back without a song, so SetData has to supply one.
 */
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "game/classic/ResultArt.h"
#include "lobby/SongCardParts.h"
#include "lobby/UpdateSongButton.h"

namespace emberglen {

using engine::GameObject;
using engine::Vector2;

UpdateSongButton* UpdateSongButton::Create(GameObject* parent, const char* name, Vector2 position) {
  constexpr Vector2 kCentre{0.5f, 0.5f};
  GameObject* root = PopupStyle::Box(name, parent, position, {kCardWidth, kCardHeight});
  SongCardParts::CardFace(*root, 40);
  UpdateSongButton* card = root->AddComponent<UpdateSongButton>();

  GameObject* number = PopupStyle::Box("Number", root, {0.f, 232.f}, {120.f, 120.f});
  PopupStyle::Rounded(number, 60, Palette::Get(Hue::Ink));
  // Both backs get the same 60 so their outlines match. This one is made before the label and the
  // lock, which keeps it first among the siblings.
  GameObject* locked = GameObject::Create("LockedBack", number);
  locked->transform().Stretch();
  PopupStyle::Rounded(locked, 60, Palette::Get(Hue::LockedCard));
  card->lockedBackground = locked;
  card->textNumber = PopupStyle::Label(number, "Text", {}, {100.f, 80.f}, 52.f, Palette::Get(Hue::Glow));
  card->textNumber->bestFit = true;
  card->lockImage = PopupStyle::Box("Lock", number, {10.f, -10.f}, {52.f, 52.f}, {1.f, 0.f});
  PopupStyle::Picture(card->lockImage, UISpriteLink::lockImage());

  card->textSongName = PopupStyle::Label(root, "SongName", {0.f, 128.f}, {270.f, 96.f}, 40.f, Palette::Get(Hue::Text));
  card->textSongName->bestFit = true;
  card->textSongName->bestFitMinSize = 24.f;
  card->textComposer = PopupStyle::Label(root, "Composer", {0.f, 60.f}, {270.f, 44.f}, 30.f, Palette::Get(Hue::Muted));
  card->textComposer->outlineDistance = 0.f;
  card->textComposer->bestFit = true;
  card->textComposer->bestFitMinSize = 20.f;
  card->imageDifficulty =
      SongCardParts::DifficultyBadge(root, {0.f, 2.f}, {150.f, 50.f}, kCentre, &card->textDifficulty);

  const SongCardParts::Preview preview = SongCardParts::PreviewControl(root, {-62.f, -92.f}, 104.f, kCentre);
  card->previewPlayButton = preview.play;
  card->previewStopButton = preview.stop;
  card->imagePreviewGauge = preview.gauge;
  card->favoriteToggle = SongCardParts::FavoriteToggle(root, {70.f, -92.f}, 92.f, kCentre);

  // The card has no field for this button, so its tap must be wired in this function.
  engine::Button* unlock = nullptr;
  card->lockUI = SongCardParts::LockBox(root, {0.f, -186.f}, {240.f, 70.f}, kCentre, &unlock);
  // Spans y -301 to -235, below the lock box at -221 to -151, so both fit on a locked card.
  const PopupStyle::StyledButton play = PopupStyle::PrimaryButton(root, "PlayButton", {0.f, -268.f}, {240.f, 66.f});
  PopupStyle::Picture(PopupStyle::Box("Icon", play.label->gameObject().parent(), {}, {40.f, 40.f}), ResultArt::Play());
  card->playButton = play.button;

  // The handlers hold a plain pointer to the card. The buttons are built under the card's own
  // root; one moved elsewhere could outlive the card it calls.
  card->playButton->onClick.AddListener([card] { card->OnPressPlayGame(); });
  unlock->onClick.AddListener([card] { card->UnlockSong(); });
  card->previewPlayButton->onClick.AddListener([card] { card->PlaySong(); });
  card->previewStopButton->onClick.AddListener([card] { card->StopSong(); });
  card->favoriteToggle->onValueChanged.AddListener([card](bool isOn) { card->ToggleFavorite(isOn); });
  return card;
}

}  // namespace emberglen
