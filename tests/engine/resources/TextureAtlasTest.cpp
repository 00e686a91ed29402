/*
 * Packs pictures into atlas pages and reads the stored texels back to prove where they landed. A
 * renderer that records texture contents is slipped in through the fixture's backend, so
 * TextureAtlas runs unchanged while tests compare its pages with the source pictures. Further
 * tests cover pictures too big for a page, how long a page lives, and whether loaded pictures on
 * one page are drawn in a single call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/TextureAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using namespace engine::testing;

// Keeps the pixels of every texture, so a test can read back what a sprite would sample.
class PixelRenderer : public HeadlessRenderer {
 public:
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  // The base class still hands out the id and keeps its own counts, which the lifetime test reads.
  // Empty data is allowed and leaves the recorded texture zeroed, to be filled by later updates.
  TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override {
    const TextureId id = HeadlessRenderer::CreateTexture(width, height, rgba);
    Texture& t = textures[id];
    t = {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    if (!rgba.empty()) std::copy_n(rgba.begin(), t.rgba.size(), t.rgba.begin());
    return id;
  }
  void UpdateTexture(TextureId id, int x, int y, int w, int h, std::span<const uint8_t> rgba) override {
    Texture& t = textures.at(id);
    // A failed ASSERT returns from this function, so the copy below never writes outside the
    // recorded buffer.
    ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= t.width && y + h <= t.height) << "update outside the texture";
    for (int row = 0; row < h; ++row) {
      // Source rows are packed at w * 4 bytes, while destination rows are a full texture width
      // apart. For an update at x = 2, y = 1 in a texture 64 wide, the first row goes to byte (1 *
      // 64 + 2) * 4 = 264.
      std::copy_n(rgba.begin() + static_cast<long>(row) * w * 4, w * 4,
                  t.rgba.begin() + (static_cast<long>(y + row) * t.width + x) * 4);
    }
  }
  // The four bytes are copied as they lie in memory, so the number depends on the machine's byte
  // order. Compare it only with Pixel, which packs in the same way.
  uint32_t Texel(TextureId id, int x, int y) const {
    const Texture& t = textures.at(id);
    uint32_t v = 0;
    std::copy_n(t.rgba.begin() + (static_cast<long>(y) * t.width + x) * 4, 4, reinterpret_cast<uint8_t*>(&v));
    return v;
  }
  std::map<TextureId, Texture> textures;
};

class PixelBackend : public HeadlessBackend {
 public:
  IRenderer& renderer() override { return pixels; }
  PixelRenderer pixels;
};

// Random bytes make neighbouring texels differ almost everywhere, so a picture shifted by one
// texel shows up. The callers seed the generator with constants, which keeps the runs repeatable.
ImageData Noise(int width, int height, std::mt19937& random) {
  ImageData image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (uint8_t& byte : image.rgba) byte = static_cast<uint8_t>(random());
  return image;
}

// Coordinates outside the picture are clamped to its nearest edge, so Pixel(image, -2, 0) is the
// texel at 0, 0. That is exactly what the padding around a picture should hold.
uint32_t Pixel(const ImageData& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  uint32_t v = 0;
  std::copy_n(image.rgba.begin() + (static_cast<long>(y) * image.width + x) * 4, 4, reinterpret_cast<uint8_t*>(&v));
  return v;
}

class TextureAtlasTest : public EngineFixture {
 protected:
  std::unique_ptr<HeadlessBackend> MakeBackend() override {
    auto backend = std::make_unique<PixelBackend>();
    // Points into the heap object, which stays where it is when ownership passes to the caller.
    // The pointer is valid only while that backend lives.
    pixels = &backend->pixels;
    return backend;
  }
  PixelRenderer* pixels = nullptr;
};

TEST_F(TextureAtlasTest, EveryPictureReadsBackFromItsPageWithItsEdgesRepeatedIntoThePadding) {
  constexpr int kPage = 64, kPad = 2;
  TextureAtlas atlas(kPage, kPad);
  std::mt19937 random(7);
  // With 2 texels of padding on either side, 60 becomes 64 and just fits the page. The padded
  // areas add up to 4445 texels, more than the 64 * 64 = 4096 of one page, so a second page is
  // certain.
  const int sizes[][2] = {{20, 10}, {1, 1}, {30, 30}, {7, 13}, {60, 3}, {16, 16}, {25, 40}, {9, 9}, {3, 60}};
  std::vector<std::pair<ImageData, std::shared_ptr<Sprite>>> added;
  for (const auto& s : sizes) {
    ImageData image = Noise(s[0], s[1], random);
    // The pictures share one name, so a sprite must be tied to its picture by more than the name.
    auto sprite = atlas.Add("picture", image, {1.f, 2.f, 3.f, 4.f});
    added.emplace_back(std::move(image), std::move(sprite));
  }
  EXPECT_GT(atlas.pageCount(), 1) << "the pictures overflow one page";

  for (const auto& [image, sprite] : added) {
    SCOPED_TRACE(std::to_string(image.width) + "x" + std::to_string(image.height));
    EXPECT_EQ(sprite->size(), (Vector2{static_cast<float>(image.width), static_cast<float>(image.height)}));
    EXPECT_EQ(sprite->border().top, 4.f);
    const Rect& uv = sprite->uvRect();
    EXPECT_FLOAT_EQ(uv.width * kPage, static_cast<float>(image.width));
    EXPECT_FLOAT_EQ(uv.height * kPage, static_cast<float>(image.height));
    // Multiples of 1/64 are exact in a float, so scaling back by the page size gives whole texels
    // and neither the truncation below nor the exact comparison loses anything.
    const Vector2 origin = sprite->Uv({0.f, 0.f}) * static_cast<float>(kPage);
    const int x0 = static_cast<int>(origin.x), y0 = static_cast<int>(origin.y);
    EXPECT_EQ(sprite->Uv({1.f, 1.f}) * static_cast<float>(kPage),
              (Vector2{static_cast<float>(x0 + image.width), static_cast<float>(y0 + image.height)}));
    int wrong = 0;
    // The loop runs over the padding too: for the 20x10 picture it compares 24 * 14 = 336 texels.
    // Mismatches are summed so that a failure prints one number instead of hundreds of lines.
    for (int y = -kPad; y < image.height + kPad; ++y) {
      for (int x = -kPad; x < image.width + kPad; ++x) {
        if (pixels->Texel(sprite->texture(), x0 + x, y0 + y) != Pixel(image, x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "texels that differ from the picture or its repeated edge";
  }
}

TEST_F(TextureAtlasTest, APictureLargerThanAPageKeepsATextureOfItsOwn) {
  TextureAtlas atlas(64, 2);
  std::mt19937 random(3);
  // 61 texels plus 4 of padding make 65, one more than the page is wide. The picture then fills
  // its own texture from corner to corner, so texel 60, 7 is found at the same place without an
  // offset.
  const ImageData image = Noise(61, 8, random);
  auto sprite = atlas.Add("wide", image);
  EXPECT_EQ(atlas.pageCount(), 0);
  EXPECT_EQ(sprite->uvRect(), (Rect{0.f, 0.f, 1.f, 1.f}));
  EXPECT_EQ(pixels->Texel(sprite->texture(), 60, 7), Pixel(image, 60, 7));
}

TEST_F(TextureAtlasTest, PagesLiveWhileTheirSpritesDo) {
  auto atlas = std::make_unique<TextureAtlas>(64, 2);
  std::mt19937 random(5);
  // Taken after the atlas is built, so the increase below shows that the page appears with the
  // first picture.
  const size_t live = pixels->liveTextures();
  auto sprite = atlas->Add("kept", Noise(4, 4, random));
  EXPECT_EQ(pixels->liveTextures(), live + 1);
  atlas.reset();
  EXPECT_EQ(pixels->liveTextures(), live + 1) << "the sprite keeps its page";
  sprite.reset();
  EXPECT_EQ(pixels->liveTextures(), live);
}

// Committed pictures, loaded as the game loads them.
using AtlasDrawTest = EngineFixture;

TEST_F(AtlasDrawTest, LoadedPicturesShareAPageAndAScreenOfThemDrawsInOneCall) {
  // Plain pictures in turn with a nine-slice one, which every other image stretches.
  const char* plain[] = {"Art/engine/circle-256", "Art/Result/ring", "Art/engine/circle-32"};
  Canvas* canvas = MakeCanvas("Canvas");
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 12; ++i) {
    // Even i picks plain[0], [1], [2], [0] and so on; odd i takes the nine-slice picture. The
    // first three sprites are therefore three different pictures, which the uvRect checks rely on.
    const char* path = i % 2 ? "Art/engine/rounded-32" : plain[i / 2 % 3];
    auto sprite = Resources::LoadSprite(path);
    ASSERT_NE(sprite, nullptr) << path;
    auto* image = MakeChild(&canvas->gameObject(), "Image " + std::to_string(i), {i * 60.f, i * 120.f, 300.f, 200.f})
                      ->AddComponent<Image>();
    image->sprite = sprite;
    image->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
    sprites.push_back(sprite);
  }
  for (const auto& sprite : sprites) EXPECT_EQ(sprite->texture(), sprites[0]->texture());
  EXPECT_NE(sprites[0]->uvRect(), sprites[1]->uvRect());
  EXPECT_NE(sprites[0]->uvRect(), sprites[2]->uvRect());
  Step();
  EXPECT_EQ(backend().headlessRenderer().drawCallsLastFrame(), 1u);
  // A simple image is one quad of 2 triangles and a sliced one nine quads of 18, giving 12 + 108 =
  // 120.
  EXPECT_EQ(backend().headlessRenderer().trianglesLastFrame(), 6u * 2 + 6u * 18) << "six simple, six sliced";
}

}  // namespace
}  // namespace engine
