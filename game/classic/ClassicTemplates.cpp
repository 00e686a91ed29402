/*
 * Registers how each classic tile is built, so tiles can later be created from templates by name.
 * Plain and long tiles use the shared BoardTemplates builders, while the start, restart, bonus and
 * present box tiles have builders here. Those add the tile component first, then build the visuals
 * and store in the component the parts it needs later. CreateBoard supplies the board that goes
 * with these tiles.
 */
#include "game/classic/ClassicTemplates.h"

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/Tile.h"
#include "game/classic/TileBonus.h"
#include "game/classic/TilePresentBox.h"
#include "game/classic/TileReStart.h"
#include "game/classic/TileStart.h"
#include "game/common/BoardTemplates.h"

namespace emberglen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;

constexpr float kCellWidth = BoardTemplates::kCellWidth;
constexpr float kGap = 5.f;
constexpr int kRadius = 22;

// The start tile shows its tempo: the mode's icon above the mode's name.
void BuildStart(GameObject& root) {
  // The component is added first because the shared builder and the lines below fill in its
  // fields.
  auto* tile = root.AddComponent<TileStart>();
  BoardTemplates::BuildStart(root, *tile);

  tile->speedIcon = BoardTemplates::AddPicture(root, "SpeedIcon", engine::Resources::LoadSprite(ArtPaths::kStar), Color::white(), false);
  tile->speedIcon->transform().anchoredPosition = {0.f, 50.f};
  // The size comes from the star picture loaded above.
  tile->speedIcon->SetNativeSize();

  tile->difficultyText = BoardTemplates::AddLabel(root, "DifficultyText", 64.f, Color::white());
  tile->difficultyText->transform().anchoredPosition = {0.f, -70.f};
  // Two cells wide less 40 units, so centred text keeps 20 units free on each side; a cell width
  // of 270 would give 500.
  tile->difficultyText->transform().sizeDelta = {2.f * kCellWidth - 40.f, 90.f};
  tile->difficultyText->outlineColor = Palette::Get(Hue::Ink).WithAlpha(0.35f);
  tile->difficultyText->outlineDistance = 2.f;

  // Both lists run in mode order, Star at 0 and Crown at 1. They must stay in step, or a tile
  // could pair one mode's face with the other's icon.
  tile->difficultySprite = {engine::Resources::LoadSprite(ArtPaths::kStartFace[0]), engine::Resources::LoadSprite(ArtPaths::kStartFace[1])};
  tile->speedIconSprite = {engine::Resources::LoadSprite(ArtPaths::kStar), engine::Resources::LoadSprite(ArtPaths::kCrown)};
}

void BuildReStart(GameObject& root) {
  auto* tile = root.AddComponent<TileReStart>();
  BoardTemplates::BuildRestart(root, *tile);
  // The same face order as on the start tile, Star then Crown.
  tile->difficultySprite = {engine::Resources::LoadSprite(ArtPaths::kStartFace[0]), engine::Resources::LoadSprite(ArtPaths::kStartFace[1])};
}

void BuildBonus(GameObject& root) {
  auto* tile = root.AddComponent<TileBonus>();
  BoardTemplates::BuildCard(root, *tile, 1, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Glow), kGap);
  // The jewel gets a fixed 140 x 120 size, whatever the size of its picture file.
  BoardTemplates::AddPicture(root, "Jewel", engine::Resources::LoadSprite(ArtPaths::kJewel), Color::white(), false)->transform().sizeDelta = {140.f, 120.f};
}

// Sets up its root, canvas group and image by hand, without the shared card builder the bonus tile
// uses.
void BuildPresentBox(GameObject& root) {
  auto* tile = root.AddComponent<TilePresentBox>();
  root.transform().SetAnchorPoint({0.f, 0.f});
  // The height is also kCellWidth, which makes the box a square one column wide.
  root.transform().sizeDelta = {kCellWidth, kCellWidth};
  tile->canvas = root.AddComponent<engine::CanvasGroup>();
  // The halo is added before the box picture, so it lies behind it as a glow.
  BoardTemplates::AddPicture(root, "Halo", engine::GeneratedSprites::Get().SoftShadow(60, 40), Palette::Get(Hue::Glow).WithAlpha(0.45f), true)
      ->transform()
      .Stretch({10.f, 10.f});
  Image* image = BoardTemplates::AddPicture(root, "Image", engine::Resources::LoadSprite(ArtPaths::kPresentBox), Color::white(), false);
  image->transform().Stretch({36.f, 36.f});
  // The box picture itself is set to catch touches, so a press on it can reach the tile.
  image->raycastTarget = true;
  image->preserveAspect = true;
  tile->tileImage = image;
}

}  // namespace

// RegisterTile is given the tile type along with a shared builder, so one builder can serve two
// types: TileLong and TileLongBig both use BuildHold. The four builders in this namespace add
// their own component and are registered directly.
void ClassicTemplates::Register() {
  BoardTemplates::RegisterShared();
  BoardTemplates::RegisterTile<TileNormal>(kTileNormal, BoardTemplates::BuildShort);
  BoardTemplates::RegisterTile<TileNormalBig>(kTileNormalBig, BoardTemplates::BuildWide);
  BoardTemplates::RegisterTile<TileLong>(kTileLong, BoardTemplates::BuildHold);
  BoardTemplates::RegisterTile<TileLongBig>(kTileLongBig, BoardTemplates::BuildHold);
  engine::Templates::Register(kTileStart, BuildStart);
  engine::Templates::Register(kTileReStart, BuildReStart);
  engine::Templates::Register(kTileBonus, BuildBonus);
  engine::Templates::Register(kTilePresentBox, BuildPresentBox);
}

// Uses the shared board builder with GameBoardManager as the manager type and returns that
// manager.
GameBoardManager* ClassicTemplates::CreateBoard(GameObject* parent) {
  return BoardTemplates::CreateBoard<GameBoardManager>(parent);
}

}  // namespace emberglen
