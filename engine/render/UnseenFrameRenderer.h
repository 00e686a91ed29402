#pragma once

#include <filesystem>
#include <span>

#include "engine/render/Renderer.h"

namespace engine {

// Stands in for a renderer on a frame nobody sees: textures are still made and released on the
// real one, so every later frame finds them, while the frame's drawing costs nothing.
class UnseenFrameRenderer : public IRenderer {
 public:
  explicit UnseenFrameRenderer(IRenderer& real) : real_(real) {}

  TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override {
    return real_.CreateTexture(width, height, rgba);
  }
  void DestroyTexture(TextureId texture) override { real_.DestroyTexture(texture); }
  void BeginFrame(Color) override {}
  void SetClip(const Rect*) override {}
  void DrawTriangles(TextureId, std::span<const Vertex>, std::span<const int>) override {}
  void EndFrame() override {}
  bool CaptureScreen(const std::filesystem::path&) override { return false; }
  Vector2 outputSize() const override { return real_.outputSize(); }

 private:
  IRenderer& real_;
};

}  // namespace engine
