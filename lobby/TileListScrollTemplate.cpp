/*
 * Registers the item builders for the two chooser lists and builds the card that closes the
 * built-in one. The template names are the link: TileListScroll hands the same constants to
 * SetScroll, so registration has to happen before items are made from them.
 */
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "lobby/CustomTileSelectButton.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/TileListScroll.h"
#include "lobby/TileSelectButton.h"

namespace emberglen {
namespace {

using engine::GameObject;

// The card after the last tile: more designs come with updates.
void BuildPlaceholder(GameObject& root) {
  // The same size as a tile button, so the card fills one ordinary cell of the grid.
  root.transform().sizeDelta = TileSelectButton::kSize;
  GameObject* edge = GameObject::Create("Edge", &root);
  edge->transform().Stretch({8.f, 8.f});
  PopupStyle::Rounded(edge, 34, Palette::Get(Hue::CardEdge));
  // Inset 5 units further than Edge and created after it, which leaves Edge visible as a thin
  // border.
  GameObject* face = GameObject::Create("Face", &root);
  face->transform().Stretch({13.f, 13.f});
  PopupStyle::Rounded(face, 30, Palette::Get(Hue::Card));
  GameObject* sparkle = PopupStyle::Box("Icon", &root, {0.f, 90.f}, {130.f, 130.f});
  PopupStyle::Picture(sparkle, UISpriteLink::tagImage(TagType::New));
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  engine::Text* title = PopupStyle::Label(&root, "Title", {0.f, -40.f}, {230.f, 110.f}, 38.f, Palette::Get(Hue::Glow));
  // Translations differ in length, so the title may shrink from 38 down to 22 to stay in its box.
  title->bestFit = true;
  title->bestFitMinSize = 22.f;
  texts->SetLangValue(title, "Tile_Select_More_Tiles_Title");
  engine::Text* body = PopupStyle::Label(&root, "Desc", {0.f, -140.f}, {230.f, 90.f}, 28.f, Palette::Get(Hue::Muted));
  body->outlineDistance = 0.f;
  body->bestFit = true;
  body->bestFitMinSize = 18.f;
  texts->SetLangValue(body, "Tile_Select_More_Tiles_Desc");
}

}  // namespace

void TileListScroll::RegisterTemplates() {
  // Build returns the new item, which the template has no use for; the lambda drops it.
  // BuildPlaceholder returns nothing and is passed as it is.
  engine::Templates::Register(kButtonTemplate, [](GameObject& root) { TileSelectButton::Build(root); });
  engine::Templates::Register(kPlaceholderTemplate, BuildPlaceholder);
}

void CustomizeTileListScroll::RegisterTemplates() {
  engine::Templates::Register(kButtonTemplate, [](GameObject& root) { CustomTileSelectButton::Build(root); });
}

}  // namespace emberglen
