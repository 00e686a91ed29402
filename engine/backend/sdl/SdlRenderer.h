#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws through an SDL_Renderer: triangles with SDL_RenderGeometry, straight-alpha blending,
// integer clip rectangles. Does not own the SDL renderer.
class SdlRenderer : public IRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) override;
  void DestroyTexture(TextureId texture) override;
  void BeginFrame(Color clear) override;
  void SetClip(const Rect* pixelRect) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void EndFrame() override;
  // Reads the frame being drawn, so call it before EndFrame presents.
  bool CaptureScreen(const std::filesystem::path& pngPath) override;
  Vector2 outputSize() const override;

  size_t liveTextures() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  std::vector<SDL_Vertex> converted_;
  bool snapToPixels_ = false;
  TextureId next_ = 1;
};

}  // namespace engine
