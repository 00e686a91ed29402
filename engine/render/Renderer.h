#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/Math.h"

namespace engine {

// 0 draws untextured (flat colour).
using TextureId = uint32_t;

// A corner of a drawn triangle, in output pixels (origin top-left, y down).
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// What the UI draws through. The desktop backend renders to its window; the headless one counts.
class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // Straight-alpha RGBA8 pixels, top row first.
  virtual TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
  // Replaces a w x h block of the texture whose top-left pixel is (x, y); pixels as above.
  virtual void UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // Output-pixel rectangle (origin top-left); nullptr removes the clip.
  virtual void SetClip(const Rect* pixelRect) = 0;
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  virtual void EndFrame() = 0;

  // Writes what the last frame showed as a PNG file.
  virtual bool CaptureScreen(const std::filesystem::path& pngPath) = 0;
  virtual Vector2 outputSize() const = 0;
};

}  // namespace engine
