/*
 * Keeps scaled and tinted pictures so that repeated draws become plain copies. Find notes a first
 * request in asked_ and prepares the picture when the next frame repeats it. EndFrame has to run
 * once per frame, since it ages both maps and destroys unused textures. Forget must follow any
 * change to a texture, or the old pixels go on being drawn. The destructor needs the renderer
 * still alive.
 */
#include "engine/backend/sdl/SdlPreparedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

size_t SdlPreparedCopies::CopyHash::operator()(const Copy& c) const {
  size_t h = std::hash<TextureId>{}(c.texture);
  for (int v : {c.x, c.y, c.w, c.h, c.width, c.height, static_cast<int>(c.rgba)}) {
    h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

SdlPreparedCopies::~SdlPreparedCopies() {
  for (auto& [copy, entry] : prepared_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlPreparedCopies::Find(const Copy& copy, SDL_Texture* source) {
  if (auto it = prepared_.find(copy); it != prepared_.end()) {
    it->second.usedThisFrame = true;
    return it->second.texture;
  }
  // True means first asked in this frame, so repeats within it get null as well. Frame 1 stores
  // true, EndFrame makes it false, and frame 2 finds false and prepares.
  auto [asked, first] = asked_.try_emplace(copy, true);
  if (first || asked->second) return nullptr;
  // Removed before preparing, so after a failure the request starts over as new.
  asked_.erase(asked);
  SDL_Texture* prepared = Prepare(copy, source);
  if (prepared) prepared_.emplace(copy, Entry{prepared});
  return prepared;
}

SDL_Texture* SdlPreparedCopies::Prepare(const Copy& copy, SDL_Texture* source) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
  if (!target) {
    Log::Warning(std::string("cannot prepare a scaled copy: ") + SDL_GetError());
    return nullptr;
  }
  // Drawn through SDL itself, the prepared pixels are the ones a direct copy would blend.
  const SDL_Rect from{copy.x, copy.y, copy.w, copy.h};
  SDL_SetRenderTarget(renderer_, target);
  // Red is the top byte and alpha the lowest: 0xFF800040 gives 255, 128, 0 and alpha 64.
  SDL_SetTextureColorMod(source, static_cast<Uint8>(copy.rgba >> 24), static_cast<Uint8>(copy.rgba >> 16),
                         static_cast<Uint8>(copy.rgba >> 8));
  SDL_SetTextureAlphaMod(source, static_cast<Uint8>(copy.rgba));
  // Without blending, the pixels replace whatever the new target holds instead of mixing with it.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, source, &from, nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  std::vector<uint8_t> rgba(static_cast<size_t>(copy.width) * copy.height * 4);
  // Must come before the target is reset, as it reads from the current one.
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), copy.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  // A failed read counts as not opaque, which keeps blending on.
  bool opaque = read;
  for (size_t p = 3; opaque && p < rgba.size(); p += 4) opaque = rgba[p] == 255;
  SDL_SetTextureBlendMode(target, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return target;
}

void SdlPreparedCopies::EndFrame() {
  // Order matters: entries still false were not asked for again and go first; then this frame's
  // turn false for the next.
  std::erase_if(asked_, [](const auto& asked) { return !asked.second; });
  for (auto& [copy, thisFrame] : asked_) thisFrame = false;
  // Entry holds a plain pointer, so the texture is destroyed by hand before its entry goes.
  std::erase_if(prepared_, [](const auto& item) {
    if (!item.second.usedThisFrame) SDL_DestroyTexture(item.second.texture);
    return !item.second.usedThisFrame;
  });
  for (auto& [copy, entry] : prepared_) entry.usedThisFrame = false;
}

void SdlPreparedCopies::Forget(TextureId texture) {
  std::erase_if(asked_, [texture](const auto& asked) { return asked.first.texture == texture; });
  std::erase_if(prepared_, [texture](const auto& item) {
    if (item.first.texture == texture) SDL_DestroyTexture(item.second.texture);
    return item.first.texture == texture;
  });
}

}  // namespace engine
