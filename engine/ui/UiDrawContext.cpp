#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"

namespace engine {

void UiDrawContext::BeginFrame(IRenderer& renderer, ITextEngine& text) {
  renderer_ = &renderer;
  text_ = &text;
  const Vector2 output = renderer.outputSize();
  const Vector2 screen = Platform::screenSize();
  // Canvas scales are per screen pixel; a high-density output has more pixels than the screen.
  pixelRatio_ = screen.x > 0.f ? output.x / screen.x : 1.f;
  outputHeight_ = output.y;
  output_ = {0.f, 0.f, output.x, output.y};
  visible_ = output_;
  clipped_ = false;
  texture_ = 0;
  vertices_.clear();
  indices_.clear();
}

void UiDrawContext::BeginCanvas(float canvasScale) { canvasScale_ = canvasScale * pixelRatio_; }

void UiDrawContext::BeginGraphic(const Affine2& world, const Rect& rect, float alpha) {
  world_ = world;
  rect_ = rect;
  alpha_ = alpha;
  const Affine2 output{canvasScale_, 0.f, 0.f, -canvasScale_, 0.f, outputHeight_};
  toPixels_ = output * world;
}

void UiDrawContext::SetClip(const Rect* canvasClip) {
  if (!canvasClip && !clipped_) return;
  if (canvasClip && clipped_ && *canvasClip == clip_) return;
  Flush();
  clipped_ = canvasClip != nullptr;
  if (!clipped_) {
    visible_ = output_;
    renderer_->SetClip(nullptr);
    return;
  }
  clip_ = *canvasClip;
  const Rect pixels{clip_.x * canvasScale_, outputHeight_ - clip_.yMax() * canvasScale_, clip_.width * canvasScale_,
                    clip_.height * canvasScale_};
  // Whole pixels outward, as a renderer clips: what is partly inside stays drawn.
  const float x0 = std::max(output_.x, std::floor(pixels.x)), y0 = std::max(output_.y, std::floor(pixels.y));
  const float x1 = std::min(output_.xMax(), std::ceil(pixels.xMax())), y1 = std::min(output_.yMax(), std::ceil(pixels.yMax()));
  visible_ = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  renderer_->SetClip(&pixels);
}

void UiDrawContext::EndFrame() {
  Flush();
  if (clipped_) renderer_->SetClip(nullptr);
  clipped_ = false;
  visible_ = output_;
}

Vector2 UiDrawContext::pixelScale() const {
  return {std::sqrt(world_.a * world_.a + world_.b * world_.b) * canvasScale_,
          std::sqrt(world_.c * world_.c + world_.d * world_.d) * canvasScale_};
}

void UiDrawContext::BeginMesh(TextureId texture) {
  if (texture != texture_) Flush();
  texture_ = texture;
}

int UiDrawContext::AddPixelVertex(Vector2 pixels, Color color, Vector2 uv) {
  vertices_.push_back({pixels, color, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void UiDrawContext::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void UiDrawContext::AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color color) {
  // Own space has y up, so (lo.x, hi.y) lands top-left on the screen.
  Vector2 topLeft = toPixels_.Apply({lo.x, hi.y}), bottomRight = toPixels_.Apply({hi.x, lo.y});
  Vector2 uvTopLeft{uvLo.x, uvHi.y}, uvBottomRight{uvHi.x, uvLo.y};
  if (toPixels_.IsAxisAligned() && topLeft.x < bottomRight.x && topLeft.y < bottomRight.y) {
    // What lies outside the visible rectangle is cut off here, texture and all: a software
    // renderer would otherwise scale the whole picture before clipping it (a long tile reaching far
    // above the screen, every frame).
    const Vector2 from = topLeft, span = bottomRight - topLeft, uvFrom = uvTopLeft, uvSpan = uvBottomRight - uvTopLeft;
    const Vector2 cutLo{std::max(topLeft.x, visible_.x), std::max(topLeft.y, visible_.y)};
    const Vector2 cutHi{std::min(bottomRight.x, visible_.xMax()), std::min(bottomRight.y, visible_.yMax())};
    if (cutLo.x >= cutHi.x || cutLo.y >= cutHi.y) return;
    const auto uvAt = [&](Vector2 p) {
      return Vector2{uvFrom.x + (p.x - from.x) / span.x * uvSpan.x, uvFrom.y + (p.y - from.y) / span.y * uvSpan.y};
    };
    if (cutLo != topLeft) uvTopLeft = uvAt(cutLo);
    if (cutHi != bottomRight) uvBottomRight = uvAt(cutHi);
    topLeft = cutLo;
    bottomRight = cutHi;
  }
  // The commonest mesh by far: one growth check for the whole quad instead of one per element.
  // With the shared diagonal from top-left to bottom-right, SDL's software renderer copies the quad
  // as a rectangle instead of rasterising two triangles, several times faster.
  const size_t first = vertices_.size();
  vertices_.resize(first + 4);
  Vertex* v = &vertices_[first];
  if (toPixels_.IsAxisAligned()) {
    v[0] = {topLeft, color, uvTopLeft};
    v[1] = {{bottomRight.x, topLeft.y}, color, {uvBottomRight.x, uvTopLeft.y}};
    v[2] = {bottomRight, color, uvBottomRight};
    v[3] = {{topLeft.x, bottomRight.y}, color, {uvTopLeft.x, uvBottomRight.y}};
  } else {
    v[0] = {topLeft, color, uvTopLeft};
    v[1] = {toPixels_.Apply(hi), color, uvHi};
    v[2] = {bottomRight, color, uvBottomRight};
    v[3] = {toPixels_.Apply(lo), color, uvLo};
  }
  const int a = static_cast<int>(first);
  const size_t at = indices_.size();
  indices_.resize(at + 6);
  int* i = &indices_[at];
  i[0] = a, i[1] = a + 1, i[2] = a + 2, i[3] = a, i[4] = a + 2, i[5] = a + 3;
}

void UiDrawContext::Flush() {
  if (!indices_.empty()) renderer_->DrawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
