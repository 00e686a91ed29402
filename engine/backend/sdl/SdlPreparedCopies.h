#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// For SDL's software renderer: pictures already scaled and tinted to the size and colour they are
// drawn at. Its blitter scales, tints and fades every copy anew, scaling through temporary
// surfaces, several times slower than a plain blended copy; a picture
// drawn the same way frame after frame (a background, a tile's edges, a label) is then a plain
// copy, and one without blending where it has no transparent pixel. A copy is prepared only when
// the frame before asked for the same one, so what animates never pays for preparing.
class SdlPreparedCopies {
 public:
  struct Copy {
    TextureId texture = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the source rectangle in texels
    int width = 0, height = 0;       // the size drawn at
    uint32_t rgba = 0xFFFFFFFF;      // the tint, alpha included
    bool operator==(const Copy&) const = default;
  };
  explicit SdlPreparedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlPreparedCopies();
  SdlPreparedCopies(const SdlPreparedCopies&) = delete;
  SdlPreparedCopies& operator=(const SdlPreparedCopies&) = delete;

  // The prepared picture for copy, drawn from source and blending only if it has to; null while
  // it is not worth preparing.
  SDL_Texture* Find(const Copy& copy, SDL_Texture* source);
  // Drops what the frame now ending did not draw.
  void EndFrame();
  // The texture's pixels changed or it is gone.
  void Forget(TextureId texture);

  size_t size() const { return prepared_.size(); }

 private:
  struct CopyHash {
    size_t operator()(const Copy& c) const;
  };
  struct Entry {
    SDL_Texture* texture;
    bool usedThisFrame = true;
  };

  SDL_Texture* Prepare(const Copy& copy, SDL_Texture* source);

  SDL_Renderer* renderer_;
  std::unordered_map<Copy, Entry, CopyHash> prepared_;
  // Copies asked for (value true: in this frame) that have no prepared picture yet.
  std::unordered_map<Copy, bool, CopyHash> asked_;
};

}  // namespace engine
