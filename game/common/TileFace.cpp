/*
 * Switches an image between its template look and a design's picture. Bind must come first, as it
 * records the look that Show restores; Fit is repeated after each resize.
 */
#include "game/common/TileFace.h"

#include "engine/core/RectTransform.h"
#include "engine/resources/Sprite.h"

namespace emberglen {

void TileFace::Bind(engine::Image* image, std::shared_ptr<engine::Sprite> builtSprite, int columns) {
  image_ = image;
  columns_ = columns;
  if (!image) return;
  builtSprite_ = std::move(builtSprite);
  builtColor_ = image->color;
  builtType_ = image->type;
  builtMultiplier_ = image->pixelsPerUnitMultiplier;
}

void TileFace::Show(std::shared_ptr<engine::Sprite> picture) {
  if (!image_) return;
  showsDesign_ = picture != nullptr;
  if (!showsDesign_) {
    image_->sprite = builtSprite_;
    image_->color = builtColor_;
    image_->type = builtType_;
    image_->pixelsPerUnitMultiplier = builtMultiplier_;
    return;
  }
  image_->sprite = std::move(picture);
  image_->color = engine::Color::white();
  image_->type = engine::Image::Type::Sliced;
  Fit();
}

void TileFace::Fit() {
  if (!image_ || !showsDesign_ || !image_->sprite) return;
  const float width = image_->transform().rect().width;
  if (width > 0.f) {
    // Scales by the width of one column: a sprite 200 wide on a two-column image of 300 gives 400
    // / 300, the same as on a one-column image of 150.
    image_->pixelsPerUnitMultiplier = static_cast<float>(image_->sprite->width() * columns_) / width;
  }
}

}  // namespace emberglen
