#include "game/common/WideTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/common/TileDesign.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/ShortTile.h"

namespace emberglen {

namespace {

void Centre(engine::RectTransform& view, engine::Vector2 size) {
  view.SetAnchorPoint({0.5f, 0.5f});
  view.anchoredPosition = {};
  view.sizeDelta = size;
}

}  // namespace

void WideTile::Awake() {
  face_.Bind(tileImage, tileImage ? tileImage->sprite : nullptr, 2);
  if (imageShadow) builtShadowColor_ = imageShadow->color;
  BoardTile::Awake();
}

void WideTile::SetImage() {
  const bool playerView = TileDesign::ShowSelectedPlayerDesign(customizeTile);
  if (tileImage) tileImage->gameObject().SetActive(!playerView);
  face_.Show(TileDesign::NormalPicture());
  PlacePicture();
  if (imageShadow) imageShadow->color = TileDesign::ShadowColor().value_or(builtShadowColor_);
}

void WideTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  const float width = 2.f * tileWidth;
  const float height = tileHeight * tileLength;
  SetSize(width, height);
  PlacePicture();
  if (touchSpace) {
    touchSpace->anchorMin = {0.f, 0.f};
    touchSpace->anchorMax = {1.f, 1.f};
    touchSpace->pivot = {0.5f, 0.5f};
    touchSpace->anchoredPosition = {};
    touchSpace->sizeDelta = {0.f, 2.f * ShortTile::kTouchSpaceReach * tileHeight};
  }
}

void WideTile::PlacePicture() {
  if (!tileImage) return;
  if (face_.showsDesign()) {
    // A design's picture is a nine-slice card: twice the tile's height would put its rim and
    // corners half a row into the rows above and below, so it covers the tile itself, as the
    // player-design view does.
    tileImage->transform().Stretch();
  } else {
    const engine::Vector2 size = transform().sizeDelta;
    Centre(tileImage->transform(), {size.x, 2.f * size.y});
  }
  face_.Fit();
}

}  // namespace emberglen
