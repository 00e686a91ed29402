/*
 * Builds the lobby's round menu buttons from stacked discs, a pictogram, a caption and a notice
 * dot. Create makes and colours the parts but gives the button no size or position; Place does
 * that and must follow it. Most parts stretch with the button, while the lip's drop and the
 * caption depend on the diameter, so Place sets them again on each call.
 */
#include "lobby/LobbyMenuButton.h"

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The pictogram takes 58 percent of the face, through anchors at 0.21 and 0.79, so it scales with
// the button.
constexpr float kIconShare = 0.58f;
constexpr float kLipDepth = 0.06f;

// Scales the colour alone and keeps the alpha, so a see-through face gets an equally see-through
// lip.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The diameter picks the generated circle, not the size on screen, which comes from the object's
// rectangle.
engine::Image* Disc(GameObject* o, int diameter, Color color, bool raycastTarget) {
  engine::Image* image = o->AddComponent<engine::Image>();
  image->sprite = engine::GeneratedSprites::Get().Circle(diameter);
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

}  // namespace

GameObject* LobbyMenuButton::NoticeDot(GameObject* parent, Vector2 anchor, float diameter) {
  GameObject* dot = GameObject::Create("Notice", parent);
  dot->transform().SetAnchorPoint(anchor, {0.5f, 0.5f});
  // Pulls the dot in from its anchor: one of 44 at the top right corner moves 11 left and 11 down.
  dot->transform().anchoredPosition = {-diameter * 0.25f, -diameter * 0.25f};
  dot->transform().sizeDelta = {diameter, diameter};
  Disc(dot, 64, Color::white(), false);
  GameObject* core = GameObject::Create("Dot", dot);
  // The inset of 0.12 leaves a white ring around the coloured core, about 5.3 wide on a dot of 44.
  core->transform().Stretch({diameter * 0.12f, diameter * 0.12f});
  Disc(core, 64, Palette::Get(Hue::Notice), false);
  // Starts hidden; whoever holds the dot switches it on.
  dot->SetActive(false);
  return dot;
}

LobbyMenuButton LobbyMenuButton::Create(GameObject* parent, const std::string& name,
                                        std::shared_ptr<engine::Sprite> icon, Color face,
                                        const std::string& captionKey) {
  LobbyMenuButton made;
  made.object = GameObject::Create(name, parent);
  // Anchored to the parent's top left with a centred pivot, so Place's centre is measured from
  // that corner.
  made.object->transform().SetAnchorPoint({0.f, 1.f}, {0.5f, 0.5f});

  // A darker lip under the disc, as under the dialogs' buttons, gives it its pressable depth.
  GameObject* lip = GameObject::Create("Lip", made.object);
  lip->transform().Stretch();
  Disc(lip, 192, Darker(face, 0.6f), false);
  GameObject* faceObject = GameObject::Create("Face", made.object);
  faceObject->transform().Stretch();
  // The face is the one disc that takes touches, and it is also the button's target graphic.
  made.disc = Disc(faceObject, 192, face, true);
  GameObject* rim = GameObject::Create("Rim", faceObject);
  rim->transform().Stretch({10.f, 10.f});
  Disc(rim, 192, Color::white().WithAlpha(0.10f), false);
  GameObject* pictogram = GameObject::Create("Icon", faceObject);
  pictogram->transform().anchorMin = {0.5f - kIconShare * 0.5f, 0.5f - kIconShare * 0.5f};
  pictogram->transform().anchorMax = {0.5f + kIconShare * 0.5f, 0.5f + kIconShare * 0.5f};
  pictogram->transform().sizeDelta = {};
  PopupStyle::Picture(pictogram, std::move(icon));

  made.button = made.object->AddComponent<engine::Button>();
  made.button->SetTargetGraphic(made.disc);

  GameObject* caption = GameObject::Create("Caption", made.object);
  caption->transform().anchorMin = {0.5f, 0.f};
  caption->transform().anchorMax = {0.5f, 0.f};
  // The pivot on the caption's top edge makes it hang below the button.
  caption->transform().pivot = {0.5f, 1.f};
  made.caption = caption->AddComponent<engine::Text>();
  made.caption->fontSize = 36.f;
  made.caption->color = Palette::Get(Hue::Text);
  made.caption->alignment = engine::TextAnchor::MiddleCenter;
  made.caption->bestFit = true;
  made.caption->bestFitMinSize = 20.f;
  made.caption->outlineColor = Palette::Get(Hue::Ink);
  made.caption->outlineDistance = 3.f;
  made.caption->raycastTarget = false;
  LocalizingStringManager::Instance()->SetLangValue(made.caption, captionKey);

  made.noticeDot = NoticeDot(made.object, {1.f, 1.f}, 44.f);
  return made;
}

void LobbyMenuButton::Place(Vector2 centre, float diameter, float captionWidth) const {
  engine::RectTransform& rect = object->transform();
  rect.anchoredPosition = centre;
  rect.sizeDelta = {diameter, diameter};
  // Found by the name given in Create, so the two must match. A diameter of 200 drops the lip by
  // 12, and the caption starts kCaptionGap below that.
  object->Find("Lip")->transform().anchoredPosition = {0.f, -diameter * kLipDepth};
  engine::RectTransform& label = caption->gameObject().transform();
  label.anchoredPosition = {0.f, -diameter * kLipDepth - kCaptionGap};
  label.sizeDelta = {captionWidth, kCaptionHeight};
}

}  // namespace emberglen
