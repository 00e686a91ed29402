#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontChain.h"
#include "engine/render/TextEngine.h"
#include "engine/resources/ImageData.h"

namespace engine {

// Text through SDL_ttf (HarfBuzz shaping). SDL_ttf has no font fallback, so each line is cut into
// runs that one face draws (FontChain picks it per script and glyph), and the runs are shaped,
// measured and rasterised one by one. Needs no window. Open fonts are kept per file, face and size.
class SdlTextEngine : public ITextEngine {
 public:
  SdlTextEngine();
  explicit SdlTextEngine(FontChain chain);
  ~SdlTextEngine() override;
  SdlTextEngine(const SdlTextEngine&) = delete;
  SdlTextEngine& operator=(const SdlTextEngine&) = delete;

  Vector2 Measure(const TextRequest& request) override;
  TextBitmap Render(const TextRequest& request, IRenderer& renderer) override;

  // What Render uploads: white with coverage in alpha, Measure's size. Empty for empty text.
  ImageData RenderPixels(const TextRequest& request);
  // The lines after explicit breaks and wrapping, without the spaces dropped at breaks.
  std::vector<std::string> Lines(const TextRequest& request);
  // Code points that no face of the chain draws (each once, in order of appearance).
  std::vector<char32_t> MissingGlyphs(const TextRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
