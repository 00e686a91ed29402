#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/Sprite.h"

namespace engine {

// Packs pictures into a few large textures as they are loaded, so that a screen of them draws in
// few batches. Each picture's edge pixels are repeated into its padding: filtering at its edge then
// reads the picture, never a neighbour. Needs a running engine; the pages live while their sprites do.
class TextureAtlas {
 public:
  // The game's pictures fill under three pages this size, and creating one costs a few
  // milliseconds under software GL where a 2048 page cost tens, before the first frame.
  static constexpr int kPageSize = 1024;
  static constexpr int kPadding = 2;

  explicit TextureAtlas(int pageSize = kPageSize, int padding = kPadding);

  // The picture as a region of a page; a picture larger than a page gets a texture of its own.
  std::shared_ptr<Sprite> Add(std::string name, const ImageData& image, SpriteBorder border = {});
  int pageCount() const { return packer_.pageCount(); }

 private:
  const std::shared_ptr<Sprite>& Page(int index);

  AtlasPacker packer_;
  std::vector<std::shared_ptr<Sprite>> pages_;
  std::vector<uint8_t> padded_;
};

}  // namespace engine
