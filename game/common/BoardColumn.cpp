/*
 * Builds the layers around a board: a sky picture, a tint over it and a shadow, then an empty
 * column for the caller to fill. Creation order is drawing order here, so the sides come before
 * the column under the canvas.
 */
#include "game/common/BoardColumn.h"

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "frame/UIManager.h"

namespace emberglen {
namespace {

using engine::GameObject;

constexpr float kShadowSpread = 60.f;

engine::Image* Picture(GameObject* o, std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
  engine::Image* image = o->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  // A touch beside the board is no touch on it.
  image->raycastTarget = false;
  return image;
}

// Vertical anchors at 0 and 1 with a zero height delta make the height follow the parent, while
// the width stays fixed.
void CentreColumn(engine::RectTransform& rect, float width) {
  rect.anchorMin = {0.5f, 0.f};
  rect.anchorMax = {0.5f, 1.f};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {};
  rect.sizeDelta = {width, 0.f};
}

}  // namespace

GameObject* BoardColumn::Build(GameObject* canvas) {
  GameObject* sides = GameObject::Create("Sides", canvas);
  sides->transform().Stretch();
  Picture(sides, engine::Resources::LoadSprite(ArtPaths::kTitleSky), engine::Color::white());
  GameObject* veil = GameObject::Create("Veil", sides);
  veil->transform().Stretch();
  Picture(veil, nullptr, Palette::Get(Hue::Night).WithAlpha(0.55f));
  // The column stands off the sky on a soft shadow.
  GameObject* shadow = GameObject::Create("ColumnShadow", sides);
  // The spread is added on both sides: a column 1080 wide gets a shadow 1200 wide.
  CentreColumn(shadow->transform(), UIManager::referenceResolution.x + 2.f * kShadowSpread);
  engine::Image* blur = Picture(shadow, engine::GeneratedSprites::Get().SoftShadow(8, 60), Palette::Get(Hue::Shadow));
  // Slicing keeps the soft edges from being stretched along with the column's height.
  blur->type = engine::Image::Type::Sliced;

  GameObject* column = GameObject::Create("Column", canvas);
  CentreColumn(column->transform(), UIManager::referenceResolution.x);
  return column;
}

}  // namespace emberglen
