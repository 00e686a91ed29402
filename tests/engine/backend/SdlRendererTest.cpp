/*
 * Draws quads through SDL's software renderer and reads the screen back from PNG captures, to
 * check that prepared copies of scaled or tinted quads change nothing on screen. Each call of
 * Frame is one renderer frame, and the number and order of those calls decide when a copy exists:
 * the second frame that draws a quad the same way prepares it, later ones can use it, and a frame
 * without it drops it. The tests need a display and are skipped without one.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/png/PngCodec.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The software renderer copies quads as rectangles and prepares those it scales or tints; what it
// shows must not depend on whether a copy was prepared yet.
class SdlSoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set); scripts/test runs these under Xvfb";
    const char* before = std::getenv("SDL_RENDER_DRIVER");
    if (before) driverBefore_ = before;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    std::string error;
    backend_ = SdlBackend::Create({}, &error);
    ASSERT_TRUE(backend_) << error;
    // Borrowed from backend_, which owns it; the pointer is dead once TearDown resets the backend.
    renderer_ = dynamic_cast<SdlRenderer*>(&backend_->renderer());
    ASSERT_NE(renderer_, nullptr);
    // mkdtemp replaces the X characters inside this string, so dir_ takes the pattern only after
    // the call.
    std::string pattern = (fs::temp_directory_path() / "emberglen-soft-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    backend_.reset();
    if (driverBefore_) {
      setenv("SDL_RENDER_DRIVER", driverBefore_->c_str(), 1);
    } else {
      unsetenv("SDL_RENDER_DRIVER");
    }
    // TearDown also runs when SetUp skipped or failed early, and then no folder was made.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Corners run from the top left around to the bottom left, and the two triangles share the
  // diagonal from corner 0 to corner 2. A uvHi of {0.5, 1} shows only the left half of the
  // texture. Texture 0 serves below for a plain coloured quad.
  void Quad(TextureId texture, Rect r, Color color, Vector2 uvLo = {0.f, 0.f}, Vector2 uvHi = {1.f, 1.f}) {
    const std::vector<Vertex> vertices{{{r.x, r.y}, color, uvLo},
                                       {{r.xMax(), r.y}, color, {uvHi.x, uvLo.y}},
                                       {{r.xMax(), r.yMax()}, color, uvHi},
                                       {{r.x, r.yMax()}, color, {uvLo.x, uvHi.y}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    renderer_->DrawTriangles(texture, vertices, indices);
  }

  // One frame drawn by draw over a blue clear, as the screen shows it.
  ImageData Frame(const std::function<void()>& draw) {
    renderer_->BeginFrame(Color{0.f, 0.f, 1.f, 1.f});
    draw();
    const fs::path png = dir_ / ("frame" + std::to_string(frames_++) + ".png");
    EXPECT_TRUE(renderer_->CaptureScreen(png));
    renderer_->EndFrame();
    auto image = LoadImageFile(png);
    return image ? *image : ImageData{};
  }

  static std::vector<int> Pixel(const ImageData& image, int x, int y) {
    // Four bytes per pixel, row after row: pixel (3, 2) of an image 10 wide starts at (2 * 10 + 3)
    // * 4 = 92. Coordinates must lie inside the image.
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
  }

  std::unique_ptr<SdlBackend> backend_;
  SdlRenderer* renderer_ = nullptr;
  fs::path dir_;
  std::optional<std::string> driverBefore_;
  int frames_ = 0;
};

// Left column opaque white and grey, right column half-transparent green.
const std::vector<uint8_t> kPicture{255, 255, 255, 255, 0, 255, 0, 128,  //
                                    128, 128, 128, 255, 0, 255, 0, 128};

TEST_F(SdlSoftwareRendererTest, ScaledTintedAndFadedCopiesLookTheSameOncePrepared) {
  const TextureId texture = renderer_->CreateTexture(2, 2, kPicture);
  ASSERT_NE(texture, 0u);
  struct Case {
    const char* name;
    Rect at;
    Color color;
    Vector2 uvLo, uvHi;
  };
  const std::vector<Case> cases{
      {"stretched", {10.f, 10.f, 120.f, 90.f}, Color::white(), {0.f, 0.f}, {1.f, 1.f}},
      {"tinted, one to one", {150.f, 10.f, 2.f, 2.f}, Color{1.f, 0.5f, 0.25f, 1.f}, {0.f, 0.f}, {1.f, 1.f}},
      {"stretched, tinted and faded", {10.f, 120.f, 200.f, 100.f}, Color{0.5f, 1.f, 1.f, 0.6f}, {0.f, 0.f}, {1.f, 1.f}},
      {"opaque half, stretched", {10.f, 240.f, 80.f, 80.f}, Color{1.f, 1.f, 0.5f, 1.f}, {0.f, 0.f}, {0.5f, 1.f}},
  };
  const auto draw = [&] {
    // Red beneath shows whether the opaque copy, drawn without blending, still covers it whole.
    Quad(0, {0.f, 0.f, 260.f, 330.f}, Color{1.f, 0.f, 0.f, 1.f});
    for (const Case& c : cases) Quad(texture, c.at, c.color, c.uvLo, c.uvHi);
  };
  const ImageData direct = Frame(draw);
  // The first frame draws each quad directly and this second one, drawn alike, leaves a copy of
  // each behind. The third frame is the one compared, since it can draw from those copies.
  Frame(draw);
  EXPECT_EQ(renderer_->preparedCopies(), cases.size());
  const ImageData prepared = Frame(draw);
  ASSERT_EQ(direct.rgba.size(), prepared.rgba.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int differing = 0;
    for (int y = static_cast<int>(c.at.y); y < static_cast<int>(c.at.yMax()); ++y) {
      for (int x = static_cast<int>(c.at.x); x < static_cast<int>(c.at.xMax()); ++x) {
        const std::vector<int> a = Pixel(direct, x, y), b = Pixel(prepared, x, y);
        for (int ch = 0; ch < 3; ++ch) differing += std::abs(a[ch] - b[ch]) > 1;
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // The half-transparent column blends with the red; the opaque one hides it.
  const std::vector<int> blended = Pixel(prepared, 125, 50), covered = Pixel(prepared, 15, 245);
  EXPECT_GT(blended[0], 90);
  EXPECT_GT(blended[1], 90);
  EXPECT_EQ(covered, (std::vector<int>{255, 255, 128}));
  renderer_->DestroyTexture(texture);
  EXPECT_EQ(renderer_->preparedCopies(), 0u);
}

TEST_F(SdlSoftwareRendererTest, NewPixelsShowAtOnceThroughAPreparedCopy) {
  const TextureId texture = renderer_->CreateTexture(2, 2, kPicture);
  ASSERT_NE(texture, 0u);
  const auto draw = [&] { Quad(texture, {0.f, 0.f, 100.f, 100.f}, Color::white()); };
  Frame(draw);
  Frame(draw);
  ASSERT_EQ(renderer_->preparedCopies(), 1u);
  const std::vector<uint8_t> black(16, 0);
  std::vector<uint8_t> opaqueBlack = black;
  // Sets bytes 3, 7, 11 and 15, the alphas, so the four black pixels are opaque.
  for (size_t p = 3; p < opaqueBlack.size(); p += 4) opaqueBlack[p] = 255;
  renderer_->UpdateTexture(texture, 0, 0, 2, 2, opaqueBlack);
  // Each texel covers 50 by 50 pixels here, so (20, 20) lies in the top left one. It was white
  // before the update, so a stale copy would show 255.
  EXPECT_EQ(Pixel(Frame(draw), 20, 20), (std::vector<int>{0, 0, 0}));
  renderer_->DestroyTexture(texture);
}

TEST_F(SdlSoftwareRendererTest, CopiesAreOnlyKeptWhileDrawnTheSameWay) {
  const TextureId texture = renderer_->CreateTexture(2, 2, kPicture);
  ASSERT_NE(texture, 0u);
  // A fade changes the copy every frame: preparing one would be wasted.
  for (int frame = 0; frame < 4; ++frame) {
    // The alpha runs 0.2, 0.4, 0.6, 0.8, so no two of these frames draw the quad the same way,
    // though its place and texture stay put.
    Frame([&] { Quad(texture, {0.f, 0.f, 100.f, 100.f}, Color{1.f, 1.f, 1.f, 0.2f + 0.2f * frame}); });
    EXPECT_EQ(renderer_->preparedCopies(), 0u);
  }
  Frame([&] { Quad(texture, {0.f, 0.f, 100.f, 100.f}, Color::white()); });
  Frame([&] { Quad(texture, {0.f, 0.f, 100.f, 100.f}, Color::white()); });
  EXPECT_EQ(renderer_->preparedCopies(), 1u);
  // A frame that does not draw the quad ends the run, and the copy must go with it.
  Frame([] {});
  EXPECT_EQ(renderer_->preparedCopies(), 0u);
  renderer_->DestroyTexture(texture);
}

}  // namespace
}  // namespace engine
