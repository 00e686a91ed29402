/*
 * Turns a sprite and a colour into quads or triangles for the drawing context. Draw opens a mesh
 * with the sprite's texture and picks a path by type; the helpers add to that mesh, so they rely
 * on Draw having begun it and having turned away empty rectangles. Without a sprite the mesh is
 * begun with texture 0, and a sliced image falls back to a plain quad. Positions have y up, and Uv
 * flips the vertical fraction for the texture.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;

// Sprite fractions have y up like the rectangle; texture uv has v down, and a packed sprite is
// only a part of its texture.
Vector2 Uv(const Sprite* sprite, float fx, float fy) {
  return sprite ? sprite->Uv({fx, 1.f - fy}) : Vector2{fx, 1.f - fy};
}

}  // namespace

// Needs a sprite, so callers check for one first. A multiplier of zero or less counts as 1.
float Image::PixelsPerUnit() const {
  return sprite->pixelsPerUnit() * (pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  transform().SetSize(sprite->size() / PixelsPerUnit());
}

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->height() == 0 || rect.height <= 0.f) return rect;
  const float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
  const float rectAspect = rect.width / rect.height;
  // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1, so it becomes 50 high
  // with 25 free above and below.
  if (spriteAspect > rectAspect) {
    const float h = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
  }
  const float w = rect.height * spriteAspect;
  return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

void Image::Draw(UiDrawContext& context) {
  const Rect& rect = context.rect();
  if (rect.width <= 0.f || rect.height <= 0.f) return;
  context.BeginMesh(sprite ? sprite->texture() : 0);
  switch (type) {
    case Type::Simple:
      DrawSimple(context, DrawRect(rect));
      break;
    case Type::Sliced:
      // Without borders there is nothing to slice, and DrawSliced reads the sprite without a null
      // check of its own.
      if (sprite && sprite->border().any()) DrawSliced(context, rect);
      else DrawSimple(context, rect);
      break;
    case Type::Filled: {
      const float amount = math::Clamp01(fillAmount);
      if (amount <= 0.f) return;
      if (fillMethod == FillMethod::Radial360) DrawRadialFill(context, DrawRect(rect), amount);
      else DrawLinearFill(context, DrawRect(rect), amount);
      break;
    }
  }
}

void Image::DrawSimple(UiDrawContext& context, const Rect& r) const {
  context.AddQuad(r.min(), r.max(), Uv(sprite.get(), 0.f, 0.f), Uv(sprite.get(), 1.f, 1.f), context.Tint(color));
}

void Image::DrawSliced(UiDrawContext& context, const Rect& r) const {
  const SpriteBorder& b = sprite->border();
  const float ppu = PixelsPerUnit();
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // A rectangle smaller than its borders shrinks them in proportion, so corners never overlap.
  if (left + right > r.width) {
    // Two borders of 80 in a width of 100 are scaled by 100 / 160 to 50 each, which leaves the
    // middle column no width.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const Vector2 size = sprite->size();
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the full borders even when the drawn ones shrank, so a corner is squeezed and
  // not cropped.
  const float us[4] = {0.f, b.left / size.x, 1.f - b.right / size.x, 1.f};
  const float vs[4] = {0.f, b.bottom / size.y, 1.f - b.top / size.y, 1.f};
  const Color tint = context.Tint(color);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      context.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, Uv(sprite.get(), us[col], vs[row]),
                      Uv(sprite.get(), us[col + 1], vs[row + 1]), tint);
    }
  }
}

void Image::DrawLinearFill(UiDrawContext& context, const Rect& r, float amount) const {
  Vector2 lo = r.min(), hi = r.max();
  Vector2 uvLo{0.f, 0.f}, uvHi{1.f, 1.f};
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.width * amount;
    if (fillOrigin == Right) {
      lo.x = r.xMax() - w;
      // The uv is cut by the same share as the rectangle, so the sprite is uncovered and not
      // squashed: a quarter fill from the right shows 0.75 to 1.
      uvLo.x = 1.f - amount;
    } else {
      hi.x = r.x + w;
      uvHi.x = amount;
    }
  } else {
    const float h = r.height * amount;
    if (fillOrigin == Top) {
      lo.y = r.yMax() - h;
      uvLo.y = 1.f - amount;
    } else {
      hi.y = r.y + h;
      uvHi.y = amount;
    }
  }
  context.AddQuad(lo, hi, Uv(sprite.get(), uvLo.x, uvLo.y), Uv(sprite.get(), uvHi.x, uvHi.y), context.Tint(color));
}

void Image::DrawRadialFill(UiDrawContext& context, const Rect& r, float amount) const {
  // Work in the unit square so a quarter fill always reaches the middle of a side, whatever the
  // rectangle's aspect; the square's corners lie 45 degrees either side of every origin.
  static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
  // The mask keeps the index within 0 to 3. With y up, the four angles point at the middles of the
  // bottom, right, top and left sides.
  const float start = kStart[static_cast<size_t>(fillOrigin & 3)];
  const float direction = fillClockwise ? -1.f : 1.f;
  const float sweep = amount * 360.f;
  const Color tint = context.Tint(color);
  auto boundary = [&](float offset) {
    const float angle = (start + direction * offset) * kDegrees;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Stretches the direction until its longer part is 0.5, the edge of the unit square: at 45
    // degrees 0.5 / 0.707 reaches the corner.
    const float reach = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
    const float fx = 0.5f + cs * reach, fy = 0.5f + sn * reach;
    return context.AddVertex({r.x + fx * r.width, r.y + fy * r.height}, tint, Uv(sprite.get(), fx, fy));
  };
  const int centre = context.AddVertex(r.center(), tint, Uv(sprite.get(), 0.5f, 0.5f));
  int previous = boundary(0.f);
  // Stops at every corner passed, as a straight edge between two boundary points would cut it off.
  // Half a fill passes 45 and 135, then closes at 180 with a third triangle.
  for (float corner = 45.f; corner < sweep; corner += 90.f) {
    const int next = boundary(corner);
    context.AddTriangle(centre, previous, next);
    previous = next;
  }
  context.AddTriangle(centre, previous, boundary(sweep));
}

}  // namespace engine
