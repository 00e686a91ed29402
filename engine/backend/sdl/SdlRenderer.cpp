/*
 * Draws textured and plain triangles through an SDL_Renderer, uploads their pictures and can save
 * the frame as a PNG. A frame runs from BeginFrame through SetClip and DrawTriangles to EndFrame,
 * with CaptureScreen before EndFrame if the picture is wanted. DrawTriangles sends geometry
 * straight to DrawGeometry, except for textured triangles in software, which DrawRectangles sorts
 * into rectangle copies and remaining geometry. Both routes round corners to whole pixels in
 * software, so that neighbouring pieces meet. Textures are found by id in textures_, and copies_
 * must be told before a picture changes or goes.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/backend/png/PngCodec.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Clamping comes before the cast because a Uint8 wraps: 1.2 would give 306 and end as 50. Rounding
// sends 0.5, that is 127.5, to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Compares the floats exactly, so two colours that would round to the same bytes still count as
// different and their quad stays geometry.
bool SameColor(const Vertex& a, const Vertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), copies_(renderer) {
  // Untextured geometry uses the draw blend mode; textures get theirs when made.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // If the query fails, the renderer is treated as not software, so it takes the geometry path and
  // gets the white texel.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!software_) {
    constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
      SDL_UpdateTexture(white_, nullptr, kWhite, 4);
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(white_, SDL_ScaleModeLinear);
    }
  }
}

// The textures belong to the SDL renderer, which frees them when it is destroyed itself, so this
// object has to go first.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, picture] : textures_) SDL_DestroyTexture(picture.texture);
  if (white_) SDL_DestroyTexture(white_);
}

// Returns 0 on failure, the same id that DrawTriangles takes as untextured.
TextureId SdlRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0) return 0;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Warning("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " texture: " + SDL_GetError());
    return 0;
  }
  // The cast makes the product a size_t; a 2x3 picture needs 24 bytes. With a shorter or empty
  // span the texture is still made, and its pixels are left for UpdateTexture to fill.
  if (rgba.size() >= static_cast<size_t>(width) * height * 4) {
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
  }
  // SDL's blend mode is straight alpha: src * srcA + dst * (1 - srcA).
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Ids start at 1 and are not handed out again after DestroyTexture, so an old id finds nothing
  // instead of another picture.
  const TextureId id = next_++;
  textures_[id] = Picture{texture, width, height};
  return id;
}

void SdlRenderer::UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) {
  auto it = textures_.find(texture);
  // The pixels are tightly packed rows of w * 4 bytes; too few of them, an empty area or an
  // unknown id leaves the picture as it was.
  if (it == textures_.end() || w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return;
  // CopyRect may draw from a copy prepared from the old pixels, so the copies are dropped along
  // with them.
  copies_.Forget(texture);
  const SDL_Rect rect{x, y, w, h};
  if (SDL_UpdateTexture(it->second.texture, &rect, rgba.data(), w * 4) != 0) {
    Log::Warning(std::string("cannot update a texture: ") + SDL_GetError());
  }
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  copies_.Forget(texture);
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::BeginFrame(Color clear) {
  // A clip set in the last frame would otherwise go on limiting what this one draws.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(const Rect* pixelRect) {
  if (!pixelRect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Pixels partly inside stay drawable. An empty clip must still hide everything: a rectangle off
  // the output does that, whatever SDL makes of a zero-size one.
  const int x0 = static_cast<int>(std::floor(pixelRect->x));
  const int y0 = static_cast<int>(std::floor(pixelRect->y));
  const int x1 = static_cast<int>(std::ceil(pixelRect->x + pixelRect->width));
  const int y1 = static_cast<int>(std::ceil(pixelRect->y + pixelRect->height));
  // With x 10.4 and width 5.2 the clip runs from 10 to 16, six pixels wide. A negative size
  // becomes 0 here, so the next line catches it.
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  if (texture == 0) {
    DrawGeometry(nullptr, vertices, indices);
    return;
  }
  // An id that is not in the map draws nothing; it does not fall back to untextured triangles.
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (software_) {
    DrawRectangles(texture, it->second, vertices, indices);
  } else {
    DrawGeometry(it->second.texture, vertices, indices);
  }
}

// Converts all vertices even when DrawRectangles passes only a slice of the indices, because those
// indices count from the start of the whole span.
void SdlRenderer::DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  // The buffer keeps its capacity, so a steady frame converts without allocating.
  converted_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    // The software renderer copies rectangular quads to whole-pixel rectangles, cutting fractions
    // off: neighbouring pieces of a nine-slice would leave a pixel's gap between them. Rounding
    // every corner first makes shared edges meet.
    const SDL_FPoint at = software_ ? SDL_FPoint{std::round(v.position.x), std::round(v.position.y)}
                                    : SDL_FPoint{v.position.x, v.position.y};
    converted_[i] = SDL_Vertex{at,
                               SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                               SDL_FPoint{v.uv.x, v.uv.y}};
  }
  // Every vertex samples the middle of the single white texel, so the vertex colour comes out
  // unchanged. In software white_ stays null and the geometry is drawn with no texture.
  if (!texture && white_) {
    texture = white_;
    for (SDL_Vertex& v : converted_) v.tex_coord = SDL_FPoint{0.5f, 0.5f};
  }
  // Indices that do not fill a triangle are cut off: 8 of them draw as 6.
  if (SDL_RenderGeometry(renderer_, texture, converted_.data(), static_cast<int>(converted_.size()), indices.data(),
                         static_cast<int>(indices.size() / 3 * 3)) != 0) {
    Log::Warning(std::string("draw failed: ") + SDL_GetError());
  }
}

// A quad laid out as the UI lays its quads (top-left first, the diagonal shared), upright, in one
// colour, its picture unmirrored: a rectangle copy. Corners are rounded as geometry rounds them,
// so pieces drawn either way still meet.
std::optional<SdlRenderer::RectCopy> SdlRenderer::AsRectCopy(TextureId id, const Picture& picture,
                                                             std::span<const Vertex> vertices, std::span<const int> q) {
  const int width = picture.width, height = picture.height;
  // The expected pattern is 0 1 2, 0 2 3: the second triangle repeats the first corner and the one
  // opposite, leaving q[5] as the bottom left.
  if (q[3] != q[0] || q[4] != q[2]) return std::nullopt;
  // The indices are checked before any vertex is read through them.
  for (int i : {q[0], q[1], q[2], q[5]}) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return std::nullopt;
  }
  const Vertex &tl = vertices[q[0]], &tr = vertices[q[1]], &br = vertices[q[2]], &bl = vertices[q[5]];
  // Exact comparison keeps a quad that is even slightly turned or skewed as geometry.
  if (tr.position.y != tl.position.y || tr.position.x != br.position.x || bl.position.x != tl.position.x ||
      bl.position.y != br.position.y || tr.uv.y != tl.uv.y || tr.uv.x != br.uv.x || bl.uv.x != tl.uv.x ||
      bl.uv.y != br.uv.y || !SameColor(tl, tr) || !SameColor(tl, br) || !SameColor(tl, bl)) {
    return std::nullopt;
  }
  const int x0 = static_cast<int>(std::round(tl.position.x)), y0 = static_cast<int>(std::round(tl.position.y));
  const int x1 = static_cast<int>(std::round(br.position.x)), y1 = static_cast<int>(std::round(br.position.y));
  // Texture coordinates become whole texels: 0.25 to 0.5 of a picture 64 wide is texels 16 to 32.
  const int u0 = static_cast<int>(std::lround(tl.uv.x * width)), v0 = static_cast<int>(std::lround(tl.uv.y * height));
  const int u1 = static_cast<int>(std::lround(br.uv.x * width)), v1 = static_cast<int>(std::lround(br.uv.y * height));
  // Turns away mirrored pictures and quads that round to nothing, such as one from x 3.1 to 3.4,
  // where both edges become 3.
  if (x1 <= x0 || y1 <= y0 || u1 <= u0 || v1 <= v0) return std::nullopt;
  const uint32_t rgba = static_cast<uint32_t>(ToByte(tl.color.r)) << 24 | static_cast<uint32_t>(ToByte(tl.color.g)) << 16 |
                        static_cast<uint32_t>(ToByte(tl.color.b)) << 8 | ToByte(tl.color.a);
  // The landing place stays outside the copy, so the same picture part at the same size and tint
  // gives an equal copy wherever it is drawn.
  return RectCopy{{id, u0, v0, u1 - u0, v1 - v0, x1 - x0, y1 - y0, rgba}, x0, y0};
}

void SdlRenderer::DrawRectangles(TextureId id, const Picture& picture, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
  const size_t count = indices.size() / 3 * 3;
  // Blending depends on order, so waiting geometry is drawn before each rectangle. With three
  // quads of which only the middle one is a rectangle, indices 0 to 5 go as geometry, 6 to 11 as a
  // copy, and 12 to 17 as geometry after the loop.
  size_t pending = 0;  // the triangles from here on are not drawn yet
  for (size_t at = 0; at + 6 <= count; at += 6) {
    const std::optional<RectCopy> rect = AsRectCopy(id, picture, vertices, indices.subspan(at, 6));
    if (!rect) continue;
    if (at > pending) DrawGeometry(picture.texture, vertices, indices.subspan(pending, at - pending));
    CopyRect(picture, *rect);
    pending = at + 6;
  }
  if (pending < count) DrawGeometry(picture.texture, vertices, indices.subspan(pending, count - pending));
  // Geometry tints by its vertices; leave the texture untinted for it.
  SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture.texture, 255);
}

void SdlRenderer::CopyRect(const Picture& picture, const RectCopy& rect) {
  const SdlPreparedCopies::Copy& copy = rect.copy;
  const Uint8 alpha = static_cast<Uint8>(copy.rgba);
  if (alpha == 0) return;
  const SDL_Rect to{rect.x, rect.y, copy.width, copy.height};
  // At its own size and in opaque white there is no scaling or tinting to save, so the picture is
  // copied directly.
  const bool plain = copy.w == copy.width && copy.h == copy.height && copy.rgba == 0xFFFFFFFF;
  if (!plain) {
    // When no prepared copy is given, SDL scales and tints the picture itself below.
    if (SDL_Texture* prepared = copies_.Find(copy, picture.texture)) {
      SDL_RenderCopy(renderer_, prepared, nullptr, &to);
      return;
    }
  }
  const SDL_Rect from{copy.x, copy.y, copy.w, copy.h};
  // These tints stay on the texture after the copy, which is why DrawRectangles resets them at its
  // end.
  SDL_SetTextureColorMod(picture.texture, static_cast<Uint8>(copy.rgba >> 24), static_cast<Uint8>(copy.rgba >> 16),
                         static_cast<Uint8>(copy.rgba >> 8));
  SDL_SetTextureAlphaMod(picture.texture, alpha);
  SDL_RenderCopy(renderer_, picture.texture, &from, &to);
}

void SdlRenderer::EndFrame() {
  // SDL does not keep the back buffer's contents after presenting, so the next frame has to begin
  // with a clear.
  SDL_RenderPresent(renderer_);
  copies_.EndFrame();
}

bool SdlRenderer::CaptureScreen(const std::filesystem::path& pngPath) {
  const Vector2 size = outputSize();
  ImageData image{static_cast<int>(size.x), static_cast<int>(size.y), {}};
  if (image.width <= 0 || image.height <= 0) return false;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // The clip would limit what is read back on some drivers.
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  // The flag is needed because SDL reports no clip as an empty rectangle, and setting that back
  // would turn clipping on.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  // Restored before the error check, so the rest of the frame is clipped as before even when
  // reading fails.
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (read != 0) {
    Log::Warning(std::string("cannot read the screen back: ") + SDL_GetError());
    return false;
  }
  // The screen is opaque whatever the back buffer keeps in its alpha channel.
  for (size_t p = 3; p < image.rgba.size(); p += 4) image.rgba[p] = 255;
  return SavePng(image, pngPath);
}

// The size is in output pixels, which can exceed the window's size on a high-density display.
Vector2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
