#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextEngine.h"

namespace engine {

// What a Graphic draws with: where it is (its own rectangle and the matrix from its own space to
// canvas space), how faded its groups make it, and a shared mesh buffer that the UI system sends
// to the renderer in batches of one texture. The buffers keep their capacity from frame to frame.
class UiDrawContext {
 public:
  // Driven by the UI system.
  void BeginFrame(IRenderer& renderer, ITextEngine& text);
  // `canvasScale`: output pixels per canvas unit of the canvas about to be drawn.
  void BeginCanvas(float canvasScale);
  void BeginGraphic(const Affine2& world, const Rect& rect, float alpha);
  // Canvas-space clip rectangle, or nullptr for none.
  void SetClip(const Rect* canvasClip);
  void EndFrame();

  // The graphic's rectangle in its own space (origin at the pivot).
  const Rect& rect() const { return rect_; }
  // Own space to canvas space.
  const Affine2& worldMatrix() const { return world_; }
  // Product of the CanvasGroup alphas above the graphic.
  float alpha() const { return alpha_; }
  float canvasScale() const { return canvasScale_; }
  // Output pixels per unit of the graphic's own space along its x and y axes.
  Vector2 pixelScale() const;
  // Whether the graphic's axes line up with the screen's, so pixel snapping keeps its shape.
  bool axisAligned() const { return world_.IsAxisAligned(); }
  Vector2 LocalToPixels(Vector2 local) const { return toPixels_.Apply(local); }
  // `color` faded by the inherited alpha.
  Color Tint(Color color) const { return color.WithAlpha(color.a * alpha_); }

  IRenderer& renderer() { return *renderer_; }
  ITextEngine& textEngine() { return *text_; }

  // Starts a mesh drawn with `texture` (0: flat colour). Vertex indices returned afterwards stay
  // valid until the next BeginMesh.
  void BeginMesh(TextureId texture);
  // Positions in the graphic's own space; uv with v down (top row of the texture at 0).
  int AddVertex(Vector2 local, Color color, Vector2 uv) { return AddPixelVertex(toPixels_.Apply(local), color, uv); }
  int AddPixelVertex(Vector2 pixels, Color color, Vector2 uv);
  void AddTriangle(int a, int b, int c);
  // An own-space rectangle from corner `lo` to corner `hi`, with the uv of those two corners.
  void AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color color);

 private:
  void Flush();

  IRenderer* renderer_ = nullptr;
  ITextEngine* text_ = nullptr;
  float pixelRatio_ = 1.f;
  float outputHeight_ = 0.f;
  float canvasScale_ = 1.f;
  Affine2 world_;
  Affine2 toPixels_;
  Rect rect_;
  float alpha_ = 1.f;
  bool clipped_ = false;
  Rect clip_;
  // Output pixels: all of the output, and the part of it the clip leaves drawable.
  Rect output_;
  Rect visible_;
  TextureId texture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
