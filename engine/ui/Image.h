#pragma once

#include <memory>

#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a flat rectangle of its colour) drawn in its RectTransform. Drawn
// through the world matrix, so rotated and scaled objects keep their shape.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  // Simple and Filled: fit the sprite's aspect ratio inside the rectangle, centred.
  bool preserveAspect = false;
  // Sliced: a factor on the sprite's pixels per canvas unit for the borders; 2 draws the corners
  // at half size.
  float pixelsPerUnitMultiplier = 1.f;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.f;

  // Sizes the RectTransform to the sprite's pixels (divided by its pixels per unit and by
  // pixelsPerUnitMultiplier).
  void SetNativeSize();
  void Draw(UiDrawContext& context) override;

 private:
  float PixelsPerUnit() const;
  Rect DrawRect(const Rect& rect) const;
  void DrawSimple(UiDrawContext& context, const Rect& r) const;
  void DrawSliced(UiDrawContext& context, const Rect& r) const;
  void DrawLinearFill(UiDrawContext& context, const Rect& r, float amount) const;
  void DrawRadialFill(UiDrawContext& context, const Rect& r, float amount) const;
};

}  // namespace engine
