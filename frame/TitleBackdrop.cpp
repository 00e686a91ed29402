/*
 * Draws the title art from generated sprites and one sky picture. Build lays the layers from back
 * to front: sky, glow, lane dividers, faint tiles, the lit tile and the embers, with positions
 * taken from the constant tables. GameTitle adds the halo, the title label and the rule beneath
 * it, and hands the spellings to a TitleText, which picks one by language. Caption makes a plain
 * label whose text the caller supplies. Apart from the sky, the pictures and labels ignore
 * touches.
 */
#include "frame/TitleBackdrop.h"

#include <array>
#include <memory>
#include <string>

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/GameDefine.h"
#include "frame/TitleText.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

// One spelling per script. The pointers refer to string literals, so nothing is owned and copies
// stay valid.
struct TitleNames {
  const char* en;
  const char* ko;
  const char* jp;
  const char* zhtw;
  const char* th;
};

// The edition's name as players of each language read it; Vietnamese, Indonesian and Portuguese
// keep the Latin spelling.
TitleNames NamesOf(const std::string& gameName) {
  // The match is exact and case-sensitive; any other name, an empty one included, gets the
  // Emberglen set.
  if (gameName == "Lumenspire") return {"Lumenspire", "루멘스파이어", "ルーメンスパイア", "流明塔", "ลูเมนสไปร์"};
  return {"Emberglen", "엠버글렌", "エンバーグレン", "餘燼谷", "เอมเบอร์เกลน"};
}

// A falling tile in one of the four lanes: lane, centre height, tile height, opacity.
struct LaneTile {
  // Counted from 0 at the left to 3 at the right.
  int lane;
  // Measured from the parent's bottom edge to the tile's centre.
  float y;
  float height;
  float alpha;
};
// The first entry, for example, is centred at x = 135 and reaches from y = 1290 to 1710 at 7
// percent opacity. The order here is also the order of creation.
constexpr std::array<LaneTile, 7> kTiles = {{{0, 1500.f, 420.f, 0.07f},
                                             {2, 1760.f, 300.f, 0.05f},
                                             {1, 1010.f, 420.f, 0.08f},
                                             {3, 1240.f, 640.f, 0.06f},
                                             {2, 130.f, 420.f, 0.10f},
                                             {0, 300.f, 300.f, 0.09f},
                                             {3, 180.f, 420.f, 0.12f}}};

// Embers drifting up from the glow: centre, diameter, opacity, ember (true) or gold.
struct Ember {
  // Measured from the parent's bottom left corner, unlike the title and captions, which count from
  // the centre.
  Vector2 at;
  float diameter;
  float alpha;
  bool ember;
};
constexpr std::array<Ember, 16> kEmbers = {{{{130.f, 420.f}, 14.f, 0.7f, true},
                                            {{240.f, 760.f}, 9.f, 0.5f, false},
                                            {{360.f, 300.f}, 20.f, 0.6f, true},
                                            {{455.f, 980.f}, 8.f, 0.4f, false},
                                            {{520.f, 520.f}, 12.f, 0.8f, false},
                                            {{610.f, 250.f}, 18.f, 0.5f, true},
                                            {{700.f, 840.f}, 10.f, 0.6f, true},
                                            {{790.f, 420.f}, 22.f, 0.45f, true},
                                            {{880.f, 660.f}, 9.f, 0.7f, false},
                                            {{960.f, 300.f}, 15.f, 0.6f, true},
                                            {{1010.f, 1040.f}, 8.f, 0.35f, false},
                                            {{70.f, 1120.f}, 10.f, 0.3f, true},
                                            {{300.f, 1260.f}, 7.f, 0.3f, false},
                                            {{840.f, 1200.f}, 12.f, 0.35f, true},
                                            {{560.f, 1380.f}, 6.f, 0.25f, false},
                                            {{180.f, 180.f}, 24.f, 0.55f, true}}};

// Four lanes span 1080 units from the left edge. The lanes do not stretch with the parent, so the
// tile and ember tables count in the same units.
constexpr float kLaneWidth = 270.f;

// Anchors to the parent's bottom left corner but keeps the pivot in the middle, so the position
// given is the object's centre and a change of size grows it evenly both ways.
GameObject* Placed(const char* name, GameObject* parent, Vector2 bottomLeftCentre, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint({0.f, 0.f}, {0.5f, 0.5f});
  o->transform().anchoredPosition = bottomLeftCentre;
  o->transform().sizeDelta = size;
  return o;
}

// Takes over the caller's reference to the sprite; the dividers pass none and show colour alone.
// Slicing is asked for where a rounded or soft-edged sprite is stretched, so its edges are not
// distorted. Touches are off by default, and the sky turns them on again through the returned
// image.
Image* Picture(GameObject* o, std::shared_ptr<engine::Sprite> sprite, Color color, bool sliced) {
  Image* image = o->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void TitleBackdrop::Build(GameObject* parent) {
  engine::GeneratedSprites& shapes = engine::GeneratedSprites::Get();
  GameObject* sky = GameObject::Create("Sky", parent);
  sky->transform().Stretch();
  // Takes the touches, so nothing under a loading panel can be used.
  Picture(sky, engine::Resources::LoadSprite(ArtPaths::kTitleSky), Color::white(), false)->raycastTarget = true;

  GameObject* glow = GameObject::Create("Glow", parent);
  glow->transform().SetAnchorPoint({0.5f, 0.f});
  // Pushed below the bottom edge, so the ember light seems to rise from under the screen.
  glow->transform().anchoredPosition = {0.f, -260.f};
  glow->transform().sizeDelta = {1500.f, 900.f};
  Picture(glow, shapes.SoftShadow(200, 160), Palette::Get(Hue::Ember).WithAlpha(0.35f), true);

  // Only the inner borders are drawn, at x = 270, 540 and 810; the outer edges of the lanes get
  // none.
  for (int lane = 1; lane < 4; ++lane) {
    GameObject* divider = GameObject::Create("Divider", parent);
    divider->transform().anchorMin = {0.f, 0.f};
    divider->transform().anchorMax = {0.f, 1.f};
    divider->transform().pivot = {0.5f, 0.5f};
    divider->transform().anchoredPosition = {kLaneWidth * static_cast<float>(lane), 0.f};
    // The anchors span the parent's full height, so the height of 0 adds nothing to it and only
    // the width of 4 is a real size.
    divider->transform().sizeDelta = {4.f, 0.f};
    Picture(divider, nullptr, Palette::Get(Hue::Divider).WithAlpha(0.45f), false);
  }

  for (const LaneTile& tile : kTiles) {
    // Adding a half gives the lane's middle: lane 2 is centred at 675. Being 24 narrower than its
    // lane, a tile keeps 12 clear on each side.
    GameObject* o = Placed("Tile", parent, {kLaneWidth * (static_cast<float>(tile.lane) + 0.5f), tile.y},
                           {kLaneWidth - 24.f, tile.height});
    Color face = Palette::Get(Hue::Tile);
    face.a = tile.alpha;
    Picture(o, shapes.RoundedRect(24), face, true);
  }
  // The one tile being played: lit in the ember colour, low in the third lane.
  GameObject* lit = Placed("LitTile", parent, {kLaneWidth * 2.5f, 560.f}, {kLaneWidth - 24.f, 420.f});
  // The glow is the outer object and the face its child, so moving LitTile moves both.
  Picture(lit, shapes.SoftShadow(30, 40), Palette::Get(Hue::Ember).WithAlpha(0.55f), true);
  GameObject* litFace = GameObject::Create("Face", lit);
  litFace->transform().Stretch({30.f, 30.f});
  Picture(litFace, shapes.RoundedRect(24), Palette::Get(Hue::Ember).WithAlpha(0.85f), true);

  for (const Ember& ember : kEmbers) {
    // The sprite is drawn larger than the table's diameter: 20 becomes 32.
    const float size = ember.diameter * 1.6f;
    GameObject* o = Placed("Ember", parent, ember.at, {size, size});
    Color color = ember.ember ? Palette::Get(Hue::Ember) : Palette::Get(Hue::Glow);
    // The colour is a local copy, so setting its opacity leaves the palette entry as it was.
    color.a = ember.alpha;
    Picture(o, shapes.Circle(32), color, false);
  }
}

// The halo and the title share one position, and the halo is made first so that it lies behind the
// letters. The label returned still holds the Latin spelling; TitleText replaces it when it
// starts.
engine::Text* TitleBackdrop::GameTitle(GameObject* parent, Vector2 position) {
  const TitleNames names = NamesOf(GameDefine::gameName());
  engine::GeneratedSprites& shapes = engine::GeneratedSprites::Get();
  GameObject* halo = GameObject::Create("TitleGlow", parent);
  halo->transform().SetAnchorPoint({0.5f, 0.5f});
  halo->transform().anchoredPosition = position;
  halo->transform().sizeDelta = {1100.f, 420.f};
  Picture(halo, shapes.SoftShadow(160, 120), Palette::Get(Hue::Ember).WithAlpha(0.22f), true);
  GameObject* title = GameObject::Create("GameTitle", parent);
  title->transform().SetAnchorPoint({0.5f, 0.5f});
  title->transform().anchoredPosition = position;
  title->transform().sizeDelta = {1000.f, 200.f};
  engine::Text* label = title->AddComponent<engine::Text>();
  label->text = names.en;
  label->fontSize = kTitleSize;
  label->color = Palette::Get(Hue::Glow);
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Long spellings (the Japanese one) shrink to stay on one line within the screen.
  label->bestFit = true;
  label->bestFitMinSize = 60.f;
  label->outlineColor = Palette::Get(Hue::Ink);
  label->outlineDistance = 6.f;
  label->raycastTarget = false;
  TitleText* localised = title->AddComponent<TitleText>();
  // The spellings must be in place before TitleText::Start runs, because it copies one of them
  // over the label's text. Four languages share the Latin one.
  localised->textEN = localised->textVN = localised->textID = localised->textPT = names.en;
  localised->textKO = names.ko;
  localised->textJP = names.jp;
  localised->textZHTW = names.zhtw;
  localised->textTH = names.th;

  GameObject* rule = GameObject::Create("Rule", parent);
  rule->transform().SetAnchorPoint({0.5f, 0.5f});
  // The title's box is 200 high, so its lower edge is 100 below the centre and the rule's centre
  // lies 40 under that. With the title at 420 the rule is at 280.
  rule->transform().anchoredPosition = {position.x, position.y - 140.f};
  rule->transform().sizeDelta = {560.f, 8.f};
  Picture(rule, shapes.RoundedRect(4), Palette::Get(Hue::Ember), true);
  // A child of the rule, so it follows the rule wherever the title is placed.
  GameObject* spark = GameObject::Create("Spark", rule);
  spark->transform().SetAnchorPoint({0.5f, 0.5f});
  spark->transform().sizeDelta = {30.f, 30.f};
  Picture(spark, shapes.Circle(32), Palette::Get(Hue::Glow), false);
  return label;
}

// The label comes back without text, so the caller sets it or attaches a component that does.
engine::Text* TitleBackdrop::Caption(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                                     float fontSize, Color color) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint({0.5f, 0.5f});
  o->transform().anchoredPosition = position;
  o->transform().sizeDelta = size;
  engine::Text* label = o->AddComponent<engine::Text>();
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->outlineColor = Palette::Get(Hue::Ink);
  label->outlineDistance = 3.f;
  label->raycastTarget = false;
  return label;
}

}  // namespace emberglen
