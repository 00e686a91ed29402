/*
 * Builds the reusable pieces of a song card as small object trees, each sized from the dimensions
 * its caller passes in or gives the root. Every builder layers its children back to front, so a
 * shadow or lip is created before the face that covers it. The builders set only the starting
 * look; the returned components are what the caller uses to change it later. The child name "Face"
 * is shared knowledge, since PreviewControl looks it up in what RoundButton made.
 */
#include "lobby/SongCardParts.h"

#include "data/Difficulty.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "game/classic/ResultArt.h"
#include "lobby/LockUI.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

Image* Disc(GameObject* o, float diameter, Color color, bool raycastTarget) {
  Image* image = o->AddComponent<Image>();
  // The sprite is asked for in whole units, so 90.6 becomes 90; the object's rect keeps the exact
  // diameter.
  image->sprite = engine::GeneratedSprites::Get().Circle(static_cast<int>(diameter));
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

// Scales the channels and makes the result opaque whatever alpha came in: (1, 0.5, 0) becomes
// (0.62, 0.31, 0).
Color Darker(Color c) { return {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, 1.f}; }

}  // namespace

GameObject* SongCardParts::CardFace(GameObject& root, int radius) {
  // The root must already have its size, because the height of the sheen is worked out from it
  // here.
  const Vector2 size = root.transform().sizeDelta;
  GameObject* shadow = GameObject::Create("Shadow", &root);
  // The negative inset lets the shadow reach beyond the card's edges, where the face does not hide
  // it.
  shadow->transform().Stretch({-14.f, -14.f});
  shadow->transform().anchoredPosition = {0.f, -8.f};
  Image* soft = shadow->AddComponent<Image>();
  soft->sprite = engine::GeneratedSprites::Get().SoftShadow(radius + 12, 18);
  soft->type = Image::Type::Sliced;
  soft->color = Color::black().WithAlpha(0.45f);
  soft->raycastTarget = false;
  GameObject* face = GameObject::Create("Face", &root);
  face->transform().Stretch();
  PopupStyle::Rounded(face, radius, Palette::Get(Hue::SongCard), true);
  // A lighter upper half gives the flat card some light from above.
  GameObject* sheen = GameObject::Create("Sheen", face);
  engine::RectTransform& box = sheen->transform();
  box.anchorMin = {0.f, 1.f};
  box.anchorMax = {1.f, 1.f};
  box.pivot = {0.5f, 1.f};
  box.anchoredPosition = {0.f, -6.f};
  // Six units narrower on each side, matching the gap of six at the top. A card 240 high gets a
  // sheen of 110.4.
  box.sizeDelta = {-12.f, size.y * 0.46f};
  PopupStyle::Rounded(sheen, radius - 4, Palette::Get(Hue::SongCardTop).WithAlpha(0.55f));
  return face;
}

// The Button sits on the root while its target graphic is the face disc, the only one of the two
// discs that takes touches. The lip has the same diameter but lies 6 units lower, so just a
// crescent of it shows.
engine::Button* SongCardParts::RoundButton(GameObject* parent, const char* name, Vector2 position, float diameter,
                                           Color face, Vector2 anchor) {
  GameObject* root = PopupStyle::Box(name, parent, position, {diameter, diameter}, anchor);
  GameObject* lip = PopupStyle::Box("Lip", root, {0.f, -6.f}, {diameter, diameter});
  Disc(lip, diameter, Darker(face), false);
  GameObject* top = PopupStyle::Box("Face", root, {}, {diameter, diameter});
  Image* image = Disc(top, diameter, face, true);
  engine::Button* button = root->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

SongCardParts::Preview SongCardParts::PreviewControl(GameObject* parent, Vector2 position, float diameter,
                                                     Vector2 anchor) {
  Preview made;
  GameObject* preview = PopupStyle::Box("Preview", parent, position, {diameter, diameter}, anchor);
  GameObject* track = PopupStyle::Box("Track", preview, {}, {diameter, diameter});
  PopupStyle::Picture(track, ResultArt::Ring(), Color::white().WithAlpha(0.16f));
  GameObject* gauge = PopupStyle::Box("Gauge", preview, {}, {diameter, diameter});
  made.gauge = PopupStyle::Picture(gauge, ResultArt::Ring(), Palette::Get(Hue::Glow));
  // The fill starts at the top and runs clockwise, so a fillAmount of 0.25 covers the arc from
  // twelve to three o'clock. The gauge starts empty and hidden, with the faint track behind it
  // still visible.
  made.gauge->type = Image::Type::Filled;
  made.gauge->fillMethod = Image::FillMethod::Radial360;
  made.gauge->fillOrigin = Image::Radial360Top;
  made.gauge->fillClockwise = true;
  made.gauge->fillAmount = 0.f;
  gauge->SetActive(false);

  // The buttons leave room for the ring: a diameter of 150 gives buttons of 114, with a play icon
  // of about 52 set 5.7 to the right of centre.
  const float inner = diameter * 0.76f;
  made.play = RoundButton(preview, "PreviewPlay", {}, inner, Palette::Get(Hue::Preview), {0.5f, 0.5f});
  PopupStyle::Picture(PopupStyle::Box("Icon", made.play->gameObject().Find("Face"), {inner * 0.05f, 0.f},
                                      {inner * 0.46f, inner * 0.46f}),
                      ResultArt::Play());
  made.stop = RoundButton(preview, "PreviewStop", {}, inner, Palette::Get(Hue::Preview), {0.5f, 0.5f});
  GameObject* square = PopupStyle::Box("Icon", made.stop->gameObject().Find("Face"), {}, {inner * 0.36f, inner * 0.36f});
  PopupStyle::Rounded(square, 6, Color::white());
  // Play and stop occupy the same spot, so only one should be active at a time; the control begins
  // with play.
  made.stop->gameObject().SetActive(false);
  return made;
}

engine::Toggle* SongCardParts::FavoriteToggle(GameObject* parent, Vector2 position, float size, Vector2 anchor) {
  GameObject* heart = PopupStyle::Box("Favorite", parent, position, {size, size}, anchor);
  // The whole square takes the touch; the heart drawn inside is smaller.
  Image* hit = heart->AddComponent<Image>();
  // Invisible, yet needed as the graphic that receives the touch. At size 100 each heart is 68
  // wide, leaving 16 units of touch margin per side.
  hit->color = Color::white().WithAlpha(0.f);
  PopupStyle::Picture(PopupStyle::Box("Off", heart, {}, {size * 0.68f, size * 0.68f}), ResultArt::HeartOutline(),
                      Palette::Get(Hue::Muted));
  Image* on = PopupStyle::Picture(PopupStyle::Box("On", heart, {}, {size * 0.68f, size * 0.68f}), ResultArt::Heart(),
                                  Palette::Get(Hue::Heart));
  engine::Toggle* toggle = heart->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(hit);
  // Only the filled heart is handed to the toggle. The outline stays in place beneath it and is
  // what remains when the toggle is off.
  toggle->SetGraphic(on);
  return toggle;
}

LockUI* SongCardParts::LockBox(GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor,
                               engine::Button** button) {
  GameObject* lock = PopupStyle::Box("LockUI", parent, position, size, anchor);
  // Half the height makes the ends fully round. For 300 by 80 the radius is 40, and the edge
  // behind it is 306 by 86 with radius 43, showing a rim of 3 units.
  const int radius = static_cast<int>(size.y * 0.5f);
  PopupStyle::Rounded(PopupStyle::Box("Lip", lock, {0.f, -6.f}, size), radius, Palette::Get(Hue::LockLip));
  PopupStyle::Rounded(PopupStyle::Box("Edge", lock, {}, size + Vector2{6.f, 6.f}), radius + 3,
                      Palette::Get(Hue::Glow).WithAlpha(0.35f));
  GameObject* face = PopupStyle::Box("Face", lock, {}, size);
  Image* faceImage = PopupStyle::Rounded(face, radius, Palette::Get(Hue::Chip), true);
  engine::Button* unlock = lock->AddComponent<engine::Button>();
  unlock->SetTargetGraphic(faceImage);
  // The out parameter is optional; a caller that passes null still gets a lock box with its
  // button.
  if (button) *button = unlock;
  return LockUI::Build(*lock);
}

Image* SongCardParts::DifficultyBadge(GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor,
                                      engine::Text** label) {
  GameObject* badge = PopupStyle::Box("Difficulty", parent, position, size, anchor);
  Image* image = badge->AddComponent<Image>();
  // A starting sprite only; the returned image lets the caller set the one for the song's own
  // difficulty.
  image->sprite = UISpriteLink::difficultyImage(Difficulty::Easy);
  image->type = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = 1.25f;
  image->raycastTarget = false;
  // A badge of 160 by 50 gives the text 142 by 42 at size 29, and best fit may shrink a long word
  // down to 18.
  engine::Text* text = PopupStyle::Label(badge, "Text", {}, {size.x - 18.f, size.y - 8.f}, size.y * 0.58f, Color::white());
  text->bestFit = true;
  text->bestFitMinSize = 18.f;
  text->outlineColor = Color::black().WithAlpha(0.3f);
  text->outlineDistance = 2.f;
  if (label) *label = text;
  return image;
}

}  // namespace emberglen
