/*
 * Assembles dialog parts by layering plain UI objects: Box places a child, Rounded or Picture
 * gives it an image, Label adds text, and the larger builders combine these. Panel runs first on
 * the popup's root, and the card it returns is the parent for the title, body and buttons. Title
 * reads the card's width, so it depends on the size Panel has set. The class keeps no state;
 * callers use the returned pointers to set texts and add click listeners.
 */
#include "frame/PopupStyle.h"

#include <algorithm>

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

// The edge and shadow radii are derived from this one (48 and 68), so a change here carries
// through to all three layers.
constexpr int kCardRadius = 44;
// Panel adds a literal 4 to the edge's corner radius to match this width; change the two together
// or the rim becomes uneven at the corners.
constexpr float kEdgeWidth = 4.f;

// Shared by the primary and secondary buttons, which differ only in face colour. The outer object
// draws nothing and carries the Button; the lip and face are its children, in drawing order.
PopupStyle::StyledButton MakeButton(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                                    Color face) {
  PopupStyle::StyledButton made;
  made.object = PopupStyle::Box(name, parent, position, size);
  // Half the shorter side gives fully round ends: a 380 x 130 button gets radius 65.
  const int radius = static_cast<int>(std::min(size.x, size.y) * 0.5f);
  // A darker lip under the face gives the button its pressable depth.
  GameObject* lip = PopupStyle::Box("Lip", made.object, {0.f, -8.f}, size);
  // Scaling each channel by the same factor keeps the hue, so the lip follows whatever face colour
  // is passed. Alpha is fixed at 1.
  PopupStyle::Rounded(lip, radius, Color{face.r * 0.62f, face.g * 0.62f, face.b * 0.62f, 1.f});
  GameObject* faceObject = PopupStyle::Box("Face", made.object, {}, size);
  // Only the face takes taps; the strip of lip showing 8 units below it does not.
  made.image = PopupStyle::Rounded(faceObject, radius, face, true);
  made.button = made.object->AddComponent<engine::Button>();
  made.button->SetTargetGraphic(made.image);
  // The label hangs under the face rather than the outer object, so it is drawn over it. Its box
  // leaves 20 units free at each side and 10 above and below: 340 x 110 on a 380 x 130 button.
  made.label = PopupStyle::Label(faceObject, "Label", {}, {size.x - 40.f, size.y - 20.f},
                                 PopupStyle::kButtonLabelSize, Palette::Get(Hue::ButtonLabel));
  // The text arrives later from the caller and its length varies by language, so the label may
  // shrink to fit.
  made.label->bestFit = true;
  made.label->bestFitMinSize = 24.f;
  return made;
}

}  // namespace

// Anchors meet in a single point here, which is why sizeDelta is the plain width and height and
// not a difference from the parent's size.
GameObject* PopupStyle::Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                            Vector2 anchor) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint(anchor);
  o->transform().anchoredPosition = position;
  o->transform().sizeDelta = size;
  return o;
}

// Slicing stretches only the middle of the sprite, so the corners keep their radius at any size of
// `o`.
Image* PopupStyle::Rounded(GameObject* o, int radius, Color color, bool raycastTarget) {
  Image* image = o->AddComponent<Image>();
  image->sprite = engine::GeneratedSprites::Get().RoundedRect(radius);
  image->type = Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

Image* PopupStyle::Picture(GameObject* o, std::shared_ptr<engine::Sprite> sprite, Color color) {
  Image* image = o->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Builds three layers from back to front: shadow, edge, card. Creation order is drawing order
// among siblings, so moving a block would put the shadow or edge over the card.
GameObject* PopupStyle::Panel(GameObject& root, Vector2 size) {
  root.transform().SetAnchorPoint({0.5f, 0.5f});
  root.transform().anchoredPosition = {};
  root.transform().sizeDelta = size;

  GameObject* shadow = GameObject::Create("Shadow", &root);
  // Negative insets make the shadow larger than the panel by 36 units on each side; the next line
  // then drops it by 18, as if lit from above.
  shadow->transform().Stretch({-36.f, -36.f});
  shadow->transform().anchoredPosition = {0.f, -18.f};
  Image* soft = shadow->AddComponent<Image>();
  soft->sprite = engine::GeneratedSprites::Get().SoftShadow(kCardRadius + 24, 30);
  soft->type = Image::Type::Sliced;
  soft->color = Color::black().WithAlpha(0.55f);
  soft->raycastTarget = false;
  GameObject* edge = GameObject::Create("Edge", &root);
  edge->transform().Stretch({-kEdgeWidth, -kEdgeWidth});
  // The edge reaches 4 units beyond the card, so its radius is 4 larger (48 against 44) to keep
  // the visible rim evenly wide around the corners.
  Rounded(edge, kCardRadius + 4, Palette::Get(Hue::CardEdge));
  GameObject* card = GameObject::Create("Card", &root);
  card->transform().Stretch();
  // The card takes taps, so a touch on the dialog never reaches the back panel beneath it.
  Rounded(card, kCardRadius, Palette::Get(Hue::Card), true);
  return card;
}

// The base for titles, bodies, button labels and prices; Title and Body override some of these
// settings after the call, so a change here reaches them only where they do not.
Text* PopupStyle::Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
                        Color color) {
  GameObject* o = Box(name, parent, position, size);
  Text* label = o->AddComponent<Text>();
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->outlineColor = Palette::Get(Hue::Ink);
  label->outlineDistance = 3.f;
  label->raycastTarget = false;
  return label;
}

Text* PopupStyle::Title(GameObject* card) {
  // The card is stretched over the root, so its width is the size given to Panel. A card 860 wide
  // gets a title box of 660, leaving 100 units at each side.
  const float width = card->transform().rect().width;
  Text* title = Label(card, "Title", {}, {width - 200.f, 110.f}, kTitleSize, Palette::Get(Hue::Glow));
  // Label centred the box on the card. Moving the anchor to the middle of the top edge makes the
  // offset count from there, so position and size are set again: the box starts 40 units below the
  // edge.
  title->transform().SetAnchorPoint({0.5f, 1.f});
  title->transform().anchoredPosition = {0.f, -40.f};
  title->transform().sizeDelta = {width - 200.f, 110.f};
  title->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  title->bestFit = true;
  title->bestFitMinSize = 32.f;
  return title;
}

Text* PopupStyle::Body(GameObject* card, Vector2 position, Vector2 size) {
  Text* body = Label(card, "Body", position, size, kBodySize, Palette::Get(Hue::Text));
  // Drops the outline that Label has just set; the body is drawn plain.
  body->outlineDistance = 0.f;
  body->lineSpacing = 1.15f;
  body->bestFit = true;
  body->bestFitMinSize = 28.f;
  return body;
}

PopupStyle::StyledButton PopupStyle::PrimaryButton(GameObject* parent, const std::string& name, Vector2 position,
                                                   Vector2 size) {
  return MakeButton(parent, name, position, size, Palette::Get(Hue::Ember));
}

PopupStyle::StyledButton PopupStyle::SecondaryButton(GameObject* parent, const std::string& name, Vector2 position,
                                                     Vector2 size) {
  return MakeButton(parent, name, position, size, Palette::Get(Hue::Violet));
}

// Needs a button that has a label, so not one from CloseButton. On the 380 wide standard button,
// the icon spans -155 to -85 from the centre and the label -80 to 160, which leaves a gap of 5.
// Other widths would need other numbers.
void PopupStyle::AddIcon(const StyledButton& button, std::shared_ptr<engine::Sprite> icon) {
  Picture(Box("Icon", &button.image->gameObject(), {-120.f, 0.f}, {70.f, 70.f}), std::move(icon));
  button.label->transform().anchoredPosition = {40.f, 0.f};
  button.label->transform().sizeDelta = {240.f, 110.f};
}

// The cross is drawn from two bars, so `label` stays null in the returned struct.
PopupStyle::StyledButton PopupStyle::CloseButton(GameObject* card) {
  StyledButton made;
  const Vector2 size{kCloseButtonDiameter, kCloseButtonDiameter};
  // Half over the card's corner, where a thumb finds it without covering the title.
  made.object = Box("CloseButton", card, {-14.f, -14.f}, size, {1.f, 1.f});
  made.image = made.object->AddComponent<Image>();
  made.image->sprite = engine::GeneratedSprites::Get().Circle(static_cast<int>(kCloseButtonDiameter));
  made.image->color = Palette::Get(Hue::Violet);
  made.button = made.object->AddComponent<engine::Button>();
  made.button->SetTargetGraphic(made.image);
  // Two 48 x 9 bars turned opposite ways form the x. They are no touch targets, so taps land on
  // the circle.
  for (const float angle : {45.f, -45.f}) {
    GameObject* bar = Box("Cross", made.object, {}, {kCloseButtonDiameter * 0.5f, 9.f});
    bar->transform().localRotation = angle;
    Rounded(bar, 4, Palette::Get(Hue::ButtonLabel));
  }
  return made;
}

// Every measure scales with `height`. At 84 the pill is 252 x 84, the jewel is 75.6 square
// starting 12.6 from the left end, and the price box is 142.8 wide, starting 4.2 after the jewel
// and ending 16.8 before the right end.
PopupStyle::PriceChip PopupStyle::JewelPriceChip(GameObject* parent, Vector2 position, float height) {
  PriceChip made;
  const Vector2 size{height * 3.f, height};
  made.object = Box("JewelPriceChip", parent, position, size);
  Rounded(made.object, static_cast<int>(height * 0.5f), Palette::Get(Hue::Chip));
  GameObject* icon = Box("Jewel", made.object, {height * 0.15f, 0.f}, {height * 0.9f, height * 0.9f}, {0.f, 0.5f});
  made.icon = Picture(icon, engine::Resources::LoadSprite(ArtPaths::kJewel));
  made.price = Label(made.object, "Price", {height * 0.45f, 0.f}, {size.x - height * 1.3f, height},
                     height * 0.6f, Palette::Get(Hue::ButtonLabel));
  return made;
}

}  // namespace emberglen
