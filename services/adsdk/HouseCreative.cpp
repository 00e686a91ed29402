/*
 * Draws the house adverts from the game's own songs and tiles. Choose turns the creative number
 * into a song and a tile, so a number gives the same pair while the catalogue stays the same;
 * BuildFullScreen and BuildBanner both start from that pick and the text lines LinesOf makes of
 * it. Each returns a new root object under the given parent, which the panels keep and destroy
 * when they replace it. Positions are in the design's units, and the panels do the scaling to the
 * window.
 */
#include "services/adsdk/HouseCreative.h"

#include <array>
#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/SongData.h"
#include "data/TileData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/GameDefine.h"
#include "frame/PopupStyle.h"
#include "frame/TitleBackdrop.h"

namespace emberglen::adsdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr float kLaneWidth = HouseCreative::kStageWidth / 4.f;

// Where the design's tiles stand on the four lanes of the full-screen advert: lane, height of the
// tile's centre above the stage centre, and whether it is the one being touched.
struct BoardTile {
  int lane;
  float y;
  bool touched;
};
constexpr std::array<BoardTile, 6> kBoardTiles = {{{0, 620.f, false},
                                                   {2, 380.f, false},
                                                   {1, 140.f, true},
                                                   {3, -40.f, false},
                                                   {0, -180.f, false},
                                                   {2, 760.f, false}}};

// These names complete the "Difficulty_" text key in BuildFullScreen. They are not shown
// themselves, so changing one means changing the key of the localized text too.
const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Normal: return "Normal";
    case Difficulty::Hard: return "Hard";
  }
  // A value with no case above falls back to Easy, as it does in DifficultyColor, so the chip's
  // text and colour agree.
  return "Easy";
}

Color DifficultyColor(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return Palette::Get(Hue::Easy);
    case Difficulty::Normal: return Palette::Get(Hue::Normal);
    case Difficulty::Hard: return Palette::Get(Hue::Red);
  }
  return Palette::Get(Hue::Easy);
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of only spaces and tabs must leave here, since substr would throw on a start of npos.
  // Otherwise the + 1 turns the last index into a length: " ab " has first 1 and last 2, so 2
  // characters are kept.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The song's title and composer from its "Composer - Title" line; the game's name stands in for
// an empty catalogue.
struct SongLines {
  std::string title;
  std::string composer;
};
SongLines LinesOf(const HouseCreative::Pick& pick) {
  if (!pick.song) return {GameDefine::gameName(), {}};
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const std::string info = texts->GetSongInfo(pick.song->id);
  // For "Trad - Dawn" the part before the hyphen is "Trad " and trimming leaves "Trad". With no
  // hyphen the composer stays empty.
  const auto dash = info.find('-');
  SongLines lines{texts->GetSongName(pick.song->id), dash == std::string::npos ? "" : Trimmed(info.substr(0, dash))};
  // A song without a name of its own shows its whole info line as the title.
  if (lines.title.empty()) lines.title = Trimmed(info);
  return lines;
}

// Takes finished text, such as a song's title, where Chip takes a text key. Both let the text
// shrink to half its font size to fit its box.
Text* Label(GameObject* parent, const char* name, Vector2 position, Vector2 size, float fontSize, Color color,
            const std::string& content) {
  Text* text = PopupStyle::Label(parent, name, position, size, fontSize, color);
  text->bestFit = true;
  text->bestFitMinSize = fontSize * 0.5f;
  LocalizingStringManager::Instance()->SetTextString(text, content);
  return text;
}

// The design's picture, or a plain white tile when there is none.
Image* TilePicture(GameObject* o, const HouseCreative::Pick& pick) {
  if (pick.tile && pick.tile->spriteNormal) return PopupStyle::Picture(o, pick.tile->spriteNormal);
  return PopupStyle::Rounded(o, 12, Palette::Get(Hue::Tile));
}

GameObject* Chip(GameObject* parent, const char* name, Vector2 position, Vector2 size, Color face, float fontSize,
                 const std::string& key) {
  GameObject* chip = PopupStyle::Box(name, parent, position, size);
  // A radius of half the height gives the chip round ends: 72 high makes it 36.
  PopupStyle::Rounded(chip, static_cast<int>(size.y * 0.5f), face);
  Text* label = PopupStyle::Label(chip, "Label", {}, {size.x - 24.f, size.y - 8.f}, fontSize, Palette::Get(Hue::ButtonLabel));
  label->bestFit = true;
  label->bestFitMinSize = fontSize * 0.5f;
  LocalizingStringManager::Instance()->SetLangValue(label, key);
  return chip;
}

// Builds the board from back to front: sky, glow, lane dividers, then tiles. The sky covers the
// whole stage, so it has to stay the first child or it would hide the rest.
void BuildBoard(GameObject* creative, const HouseCreative::Pick& pick) {
  GameObject* sky = GameObject::Create("Sky", creative);
  sky->transform().Stretch();
  sky->AddComponent<Image>()->color = Palette::Get(Hue::Night);
  GameObject* glow = PopupStyle::Box("Glow", creative, {0.f, -240.f}, {1500.f, 1100.f}, {0.5f, 0.f});
  Image* soft = glow->AddComponent<Image>();
  soft->sprite = engine::GeneratedSprites::Get().SoftShadow(200, 160);
  soft->type = Image::Type::Sliced;
  soft->color = Palette::Get(Hue::Ember).WithAlpha(0.35f);
  soft->raycastTarget = false;
  for (int lane = 1; lane < 4; ++lane) {
    // Positions count from the stage's centre, so divider 1 stands a quarter of the stage's width
    // to the left, divider 2 in the middle and divider 3 a quarter to the right.
    GameObject* divider = PopupStyle::Box("Divider", creative, {kLaneWidth * lane - HouseCreative::kStageWidth * 0.5f, 0.f},
                                          {4.f, HouseCreative::kStageHeight});
    divider->AddComponent<Image>()->color = Palette::Get(Hue::Divider).WithAlpha(0.6f);
  }
  for (const BoardTile& placed : kBoardTiles) {
    // The added half moves from the lane's left border to its middle: lane 0 is centred three
    // eighths of the stage's width left of the centre.
    const Vector2 at{kLaneWidth * (placed.lane + 0.5f) - HouseCreative::kStageWidth * 0.5f, placed.y};
    if (placed.touched) {
      // Made before the tile so that it lies behind it. It shows 60 units past the tile at each
      // side, being kLaneWidth + 90 wide against kLaneWidth - 30.
      GameObject* halo = PopupStyle::Box("TouchGlow", creative, at, {kLaneWidth + 90.f, 520.f});
      Image* light = halo->AddComponent<Image>();
      light->sprite = engine::GeneratedSprites::Get().SoftShadow(60, 50);
      light->type = Image::Type::Sliced;
      light->color = Palette::Get(Hue::Glow).WithAlpha(0.55f);
      light->raycastTarget = false;
    }
    TilePicture(PopupStyle::Box("TilePicture", creative, at, {kLaneWidth - 30.f, 380.f}), pick);
  }
}

}  // namespace

HouseCreative::Pick HouseCreative::Choose(uint32_t creative) {
  const GameDataManager* data = GameDataManager::Instance();
  Pick pick;
  if (!data->songs.empty()) {
    auto song = data->songs.begin();
    // The remainder keeps the step inside the catalogue, and the empty check above keeps the
    // divisor from being zero. With 10 songs, creative 23 picks the one at index 3.
    std::advance(song, creative % data->songs.size());
    pick.song = song->second;
  }
  if (!data->tiles.empty()) {
    auto tile = data->tiles.begin();
    // Dividing by 7 first holds the tile for 7 numbers in a row while the song moves on with each,
    // so the pairs vary. With 4 tiles, creative 23 gives 23 / 7 = 3 and the tile at index 3;
    // creative 28 gives 4 and wraps to index 0.
    std::advance(tile, (creative / 7u) % data->tiles.size());
    pick.tile = &tile->second;
  }
  return pick;
}

GameObject* HouseCreative::BuildFullScreen(GameObject* stage, uint32_t creative) {
  const Pick pick = Choose(creative);
  const SongLines lines = LinesOf(pick);
  GameObject* root = GameObject::Create("Creative", stage);
  root->transform().Stretch();
  BuildBoard(root, pick);
  TitleBackdrop::GameTitle(root, {0.f, 600.f});

  GameObject* card = PopupStyle::Box("Card", root, {0.f, -560.f}, {940.f, 640.f});
  PopupStyle::Rounded(card, 44, Palette::Get(Hue::Card).WithAlpha(0.94f));
  GameObject* icon = PopupStyle::Box("TileIcon", card, {-340.f, 110.f}, {150.f, 240.f});
  TilePicture(icon, pick);
  Label(card, "SongTitle", {90.f, 190.f}, {680.f, 100.f}, 76.f, Palette::Get(Hue::Glow), lines.title);
  Label(card, "Composer", {90.f, 95.f}, {680.f, 70.f}, 46.f, Palette::Get(Hue::Mist), lines.composer);
  // An empty catalogue leaves no song to rate, so the chip is left out and the card carries the
  // game's name alone.
  if (pick.song) {
    Chip(card, "Difficulty", {-120.f, 5.f}, {250.f, 72.f}, DifficultyColor(pick.song->difficulty), 40.f,
         std::string("Difficulty_") + DifficultyName(pick.song->difficulty));
  }
  if (pick.tile) {
    Text* caption = PopupStyle::Label(card, "TileCaption", {0.f, -95.f}, {860.f, 70.f}, 44.f, Palette::Get(Hue::Text));
    caption->bestFit = true;
    caption->bestFitMinSize = 22.f;
    LocalizingStringManager::Instance()->SetLangValueParam(
        caption, "Ad_Tile_Caption", LocalizingStringManager::Instance()->GetTileName(pick.tile->id));
  }
  Chip(card, "PlayNow", {0.f, -220.f}, PopupStyle::kWideButtonSize, Palette::Get(Hue::Ember), PopupStyle::kButtonLabelSize,
       "Ad_Play_Now");
  return root;
}

GameObject* HouseCreative::BuildBanner(GameObject* strip, uint32_t creative) {
  const Pick pick = Choose(creative);
  const SongLines lines = LinesOf(pick);
  GameObject* root = GameObject::Create("Creative", strip);
  root->transform().Stretch();
  GameObject* face = GameObject::Create("Face", root);
  face->transform().Stretch();
  PopupStyle::Rounded(face, 24, Palette::Get(Hue::Card));
  GameObject* edge = GameObject::Create("Edge", root);
  edge->transform().anchorMin = {0.f, 1.f};
  edge->transform().anchorMax = {1.f, 1.f};
  // The anchors span the parent's full width, so the negative width is an inset: the line is 40
  // units shorter than the banner and 5 high.
  edge->transform().sizeDelta = {-40.f, 5.f};
  edge->transform().anchoredPosition = {0.f, -4.f};
  edge->AddComponent<Image>()->color = Palette::Get(Hue::Ember);
  TilePicture(PopupStyle::Box("TileIcon", root, {84.f, 0.f}, {80.f, 128.f}, {0.f, 0.5f}), pick);
  Text* title = Label(root, "SongTitle", {0.f, 0.f}, {470.f, 60.f}, 46.f, Palette::Get(Hue::Glow), lines.title);
  Text* composer = Label(root, "Composer", {0.f, 0.f}, {470.f, 44.f}, 34.f, Palette::Get(Hue::Mist), lines.composer);
  for (Text* text : {title, composer}) {
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->transform().SetAnchorPoint({0.f, 0.5f});
  }
  // Set after the anchors above, because these offsets count from the left middle. The positions
  // given to Label were only placeholders.
  title->transform().anchoredPosition = {190.f, 24.f};
  composer->transform().anchoredPosition = {190.f, -32.f};
  // Only looks like a button: Chip attaches no listener, and BannerAdPanel takes the tap for the
  // strip as a whole.
  GameObject* play = Chip(root, "PlayNow", {-24.f, 0.f}, {230.f, 96.f}, Palette::Get(Hue::Ember), 40.f, "Ad_Play_Now");
  play->transform().SetAnchorPoint({1.f, 0.5f});
  play->transform().anchoredPosition = {-24.f, 0.f};
  GameObject* badge = Chip(root, "AdBadge", {0.f, 0.f}, {64.f, 36.f}, Palette::Get(Hue::AdBadge), 26.f, "Ad_Badge");
  badge->transform().SetAnchorPoint({0.f, 1.f});
  badge->transform().anchoredPosition = {8.f, -8.f};
  return root;
}

}  // namespace emberglen::adsdk
