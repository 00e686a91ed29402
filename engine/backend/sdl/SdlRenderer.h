#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlPreparedCopies.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws through an SDL_Renderer: triangles with SDL_RenderGeometry, straight-alpha blending,
// integer clip rectangles. Does not own the SDL renderer. In software, axis-aligned textured quads
// are copied as rectangles, through prepared copies where that saves scaling or tinting.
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
  size_t preparedCopies() const { return copies_.size(); }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  struct RectCopy {
    SdlPreparedCopies::Copy copy;
    int x = 0, y = 0;  // where it lands
  };

  void DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  void DrawRectangles(TextureId id, const Picture& picture, std::span<const Vertex> vertices,
                      std::span<const int> indices);
  void CopyRect(const Picture& picture, const RectCopy& rect);
  static std::optional<RectCopy> AsRectCopy(TextureId id, const Picture& picture, std::span<const Vertex> vertices,
                                            std::span<const int> quad);

  SDL_Renderer* renderer_;
  std::unordered_map<TextureId, Picture> textures_;
  std::vector<SDL_Vertex> converted_;
  SdlPreparedCopies copies_;
  // One white texel that untextured geometry samples on an OpenGL renderer, so it is drawn in the
  // pictures' pipeline state: the driver has one state fewer to build, which is felt in the first
  // frame under software GL.
  SDL_Texture* white_ = nullptr;
  bool software_ = false;
  TextureId next_ = 1;
};

}  // namespace engine
