#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

// One piece of text to lay out. Sizes are output pixels.
struct TextRequest {
  std::string_view text;       // UTF-8
  std::string_view font;       // logical font name: "default" or "cjk"; language may pick the face
  std::string_view language;   // e.g. "ja", "zh-Hant"; chooses among the CJK faces
  int pixelSize = 32;
  float wrapWidth = 0.f;       // 0: one line per paragraph, no wrapping
  HorizontalAlign align = HorizontalAlign::Left;
  float lineSpacing = 1.f;
};

// A rendered text: white glyphs with coverage in alpha, tinted by vertex colour when drawn.
struct TextBitmap {
  TextureId texture = 0;
  int width = 0;
  int height = 0;
};

// Shapes, breaks and rasterises text. The caller owns rendered textures.
class ITextEngine {
 public:
  virtual ~ITextEngine() = default;
  virtual Vector2 Measure(const TextRequest& request) = 0;
  virtual TextBitmap Render(const TextRequest& request, IRenderer& renderer) = 0;
};

}  // namespace engine
