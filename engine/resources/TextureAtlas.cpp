/*
 * Copies pictures into shared page textures and hands each back as a sprite region. Add asks the
 * packer for a slot, has Page create the texture if needed, uploads the picture with its edges
 * repeated, then turns the slot into uv fractions. Pages are created on first use.
 */
#include "engine/resources/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"

namespace engine {

TextureAtlas::TextureAtlas(int pageSize, int padding) : packer_(pageSize, padding) {}

const std::shared_ptr<Sprite>& TextureAtlas::Page(int index) {
  while (static_cast<int>(pages_.size()) <= index) {
    const int size = packer_.pageSize();
    // Left as the driver makes it: filtering reads no further than the repeated edges of a picture.
    const TextureId texture = Engine::Get().backend().renderer().CreateTexture(size, size, {});
    pages_.push_back(std::make_shared<Sprite>("atlas page " + std::to_string(pages_.size()), texture, size, size));
  }
  // The reference points into pages_, so it holds only until another page is added.
  return pages_[static_cast<size_t>(index)];
}

std::shared_ptr<Sprite> TextureAtlas::Add(std::string name, const ImageData& image, SpriteBorder border) {
  const auto slot = packer_.Insert(image.width, image.height);
  if (!slot) return Sprite::FromPixels(std::move(name), image.width, image.height, image.rgba.data(), border);
  const std::shared_ptr<Sprite>& page = Page(slot->page);

  const int pad = packer_.padding();
  const int w = image.width + 2 * pad, h = image.height + 2 * pad;
  // The buffer is reused between calls; the loop overwrites every byte of it.
  padded_.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // With padding 2, output rows 0 to 2 all copy picture row 0.
    const int sy = std::clamp(y - pad, 0, image.height - 1);
    const uint8_t* row = image.rgba.data() + static_cast<size_t>(sy) * image.width * 4;
    uint8_t* out = padded_.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < pad; ++x) std::memcpy(out + x * 4, row, 4);
    std::memcpy(out + pad * 4, row, static_cast<size_t>(image.width) * 4);
    for (int x = pad + image.width; x < w; ++x) std::memcpy(out + x * 4, row + (image.width - 1) * 4, 4);
  }
  // The slot marks the picture's own corner, so the upload starts `pad` pixels before it.
  Engine::Get().backend().renderer().UpdateTexture(page->texture(), slot->x - pad, slot->y - pad, w, h, padded_);

  const float size = static_cast<float>(packer_.pageSize());
  // The uv leaves the padding out: a 256 pixel wide picture spans 0.25 of a 1024 page.
  const Rect uv{slot->x / size, slot->y / size, image.width / size, image.height / size};
  return Sprite::Region(page, std::move(name), image.width, image.height, uv, border);
}

}  // namespace engine
