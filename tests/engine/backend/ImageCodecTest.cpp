/*
 * Sends a small image through the PNG encoder and both ways of reading it back, from bytes and
 * from a file, then checks that broken input is refused. Each test works in a new folder from
 * TempFile and removes it at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/backend/png/PngCodec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path TempFile(const char* name) {
  std::string pattern = (fs::temp_directory_path() / "emberglen-image-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a mutable string; on failure the path
  // returned is empty.
  if (!mkdtemp(pattern.data())) return {};
  return fs::path(pattern) / name;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  // Odd width catches row-pitch mistakes; translucent pixels catch premultiplication.
  ImageData image{5, 3, {}};
  for (int i = 0; i < image.width * image.height; ++i) {
    // At i = 0 alpha is 0 while green is 255, a colour that premultiplying would wipe out. The
    // largest product, 14 * 18 = 252, still fits a byte.
    image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 13),
                                         static_cast<uint8_t>(i * 7 + 3), static_cast<uint8_t>(i * 18)});
  }
  const fs::path file = TempFile("round.png");
  ASSERT_TRUE(SavePng(image, file));

  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto decoded = DecodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, image.rgba);

  const auto loaded = LoadImageFile(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, image.rgba);
  fs::remove_all(file.parent_path());
}

TEST(ImageCodecTest, RefusesWhatIsNotAnImage) {
  const std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
  EXPECT_FALSE(DecodeImage(junk));
  EXPECT_FALSE(DecodeImage({}));
  const fs::path file = TempFile("bad.png");
  // 4 x 4 pixels need 64 bytes and only 10 are given; the refusal must not leave a file behind.
  EXPECT_FALSE(SavePng(ImageData{4, 4, std::vector<uint8_t>(10)}, file));
  EXPECT_FALSE(fs::exists(file));
  fs::remove_all(file.parent_path());
}

}  // namespace
}  // namespace engine
