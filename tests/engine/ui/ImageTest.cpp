/*
 * Lays out one Image on a canvas, draws it through UiSystem into a recording renderer and checks
 * the positions, UVs and triangle counts that come out. A test changes properties, calls Draw()
 * and only then reads the recorder, which holds the calls of the latest Draw(). Canvas y grows
 * upwards while v is 0 at the top row of a picture, so the bottom edge of an image samples v = 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using namespace engine::testing;

// Every byte of the picture is 255, so the tests tell its parts apart by UV and not by colour. The
// cast comes first so that the whole product is computed in size_t and not in int.
std::shared_ptr<Sprite> MakeSprite(int w, int h, SpriteBorder border = {}) {
  const std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
  return Sprite::FromPixels("test", w, h, pixels.data(), border);
}

// An image at canvas (100, 100) of 400 x 200, drawn once into a recording renderer.
class ImageGeometry : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    image = MakeChild(&canvas->gameObject(), "Image", {100.f, 100.f, 400.f, 200.f})->AddComponent<Image>();
  }
  // Vertices of the image in canvas units, and the triangles drawn.
  std::vector<Vector2> Draw() {
    // The step comes first so that layout and property changes made since the last draw are in
    // place before rendering.
    Step();
    // Without this, calls from an earlier Draw() in the same test would be counted again in
    // triangles() and in the bounds.
    recorder.Clear();
    engine().GetSystem<UiSystem>()->Render(recorder);
    std::vector<Vector2> points;
    for (const auto& call : recorder.calls) {
      for (const Vertex& v : call.vertices) points.push_back(PixelToCanvas(v.position));
    }
    return points;
  }
  static Rect Bounds(const std::vector<Vector2>& points) { return Rect::Enclosing(points); }

  Image* image = nullptr;
  RecordingRenderer recorder;
};

TEST_F(ImageGeometry, WithoutSpriteDrawsAFlatRectangle) {
  image->color = Color::Hex(0x3366CC, 0.5f);
  const auto points = Draw();
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].texture, 0u);
  EXPECT_EQ(recorder.triangles(), 2u);
  EXPECT_EQ(Bounds(points), (Rect{100.f, 100.f, 400.f, 200.f}));
  EXPECT_EQ(recorder.calls[0].vertices[0].color, Color::Hex(0x3366CC, 0.5f));
}

TEST_F(ImageGeometry, SpriteUvPutsTheTopRowAtTheTop) {
  image->sprite = MakeSprite(8, 8);
  Draw();
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].texture, image->sprite->texture());
  for (const Vertex& v : recorder.calls[0].vertices) {
    const Vector2 c = PixelToCanvas(v.position);
    // The image spans y 100 to 300 and x 100 to 500, so 200 and 300 are its middle lines and each
    // corner falls clearly on one side of them.
    EXPECT_FLOAT_EQ(v.uv.y, c.y > 200.f ? 0.f : 1.f);
    EXPECT_FLOAT_EQ(v.uv.x, c.x > 300.f ? 1.f : 0.f);
  }
}

TEST_F(ImageGeometry, NativeSizeAndPreserveAspect) {
  image->sprite = MakeSprite(64, 32);
  image->SetNativeSize();
  EXPECT_EQ(image->transform().size(), (Vector2{64.f, 32.f}));
  // The multiplier divides the native size: 64 x 32 pixels at 2 pixels per unit give 32 x 16
  // units.
  image->pixelsPerUnitMultiplier = 2.f;
  image->SetNativeSize();
  EXPECT_EQ(image->transform().size(), (Vector2{32.f, 16.f}));

  image->transform().SetSize({400.f, 400.f});
  image->preserveAspect = true;
  // At full width a 2:1 picture is 400 x 200, which leaves 200 spare units of height, 100 below
  // and 100 above. The bottom therefore moves from 100 to 200.
  EXPECT_EQ(Bounds(Draw()), (Rect{100.f, 200.f, 400.f, 200.f})) << "a 2:1 sprite centred in a square";
}

// The border reads left, bottom, right, top. On the rectangle from (100, 100) to (500, 300) that
// puts the inner lines at x = 100 + 8 and 500 - 8, and at y = 100 + 4 and 300 - 12. Unequal values
// make a swapped side show up.
TEST_F(ImageGeometry, SlicedKeepsCornersAtBorderSize) {
  image->sprite = MakeSprite(32, 32, {8.f, 4.f, 8.f, 12.f});
  image->type = Image::Type::Sliced;
  auto points = Draw();
  // Nine pieces of two triangles each; without the centre piece, below, 16 remain.
  EXPECT_EQ(recorder.triangles(), 18u);
  auto has = [&](Vector2 p) { return std::find(points.begin(), points.end(), p) != points.end(); };
  // Inner grid lines sit exactly one border in from each edge.
  for (float x : {100.f, 108.f, 492.f, 500.f}) {
    for (float y : {100.f, 104.f, 288.f, 300.f}) EXPECT_TRUE(has({x, y})) << x << "," << y;
  }
  const auto& v = recorder.calls[0].vertices;
  // v[2] is the bottom-left corner piece's bottom-right vertex.
  EXPECT_FLOAT_EQ(v[2].uv.x, 8.f / 32.f) << "the corner's far edge samples the border";
  EXPECT_FLOAT_EQ(v[2].uv.y, 1.f);

  // Doubling the pixels per unit halves the borders to 4, 2, 4 and 6 units, so the inner corners
  // move to (104, 102) and (496, 294).
  image->pixelsPerUnitMultiplier = 2.f;
  image->fillCenter = false;
  points = Draw();
  EXPECT_EQ(recorder.triangles(), 16u);
  EXPECT_TRUE(has({104.f, 102.f}));
  EXPECT_TRUE(has({496.f, 294.f}));

  // Borders wider than the rectangle shrink in proportion rather than overlap.
  image->pixelsPerUnitMultiplier = 1.f;
  image->transform().SetSize({8.f, 200.f});
  points = Draw();
  // Left and right want 8 + 8 = 16 units but only 8 exist, so each shrinks to 4. The vertical
  // borders, 4 + 12, fit into 200 and keep their size: each axis is scaled on its own.
  EXPECT_TRUE(has({104.f, 104.f}));
  EXPECT_EQ(Bounds(points), (Rect{100.f, 100.f, 8.f, 200.f}));
}

TEST_F(ImageGeometry, RescaledSpriteSharesTheTextureAtItsOwnScale) {
  auto source = MakeSprite(32, 32, {8.f, 8.f, 8.f, 8.f});
  image->sprite = Sprite::Rescaled(source, 2.f);
  EXPECT_EQ(image->sprite->texture(), source->texture());
  image->type = Image::Type::Sliced;
  auto points = Draw();
  auto has = [&](Vector2 p) { return std::find(points.begin(), points.end(), p) != points.end(); };
  EXPECT_TRUE(has({104.f, 104.f})) << "an 8-pixel border at 2 pixels per unit is 4 units wide";
  EXPECT_FLOAT_EQ(recorder.calls[0].vertices[1].uv.x, 8.f / 32.f) << "and still samples the whole border";
  image->pixelsPerUnitMultiplier = 2.f;
  points = Draw();
  EXPECT_TRUE(has({102.f, 102.f})) << "the image's own factor multiplies in";
  // Both factors count here too: 32 pixels / 2 / 2 = 8 units.
  image->SetNativeSize();
  EXPECT_EQ(image->transform().size(), (Vector2{8.f, 8.f}));

  // The view keeps the texture alive, and only the source gives it back.
  const size_t live = backend().headlessRenderer().liveTextures();
  source.reset();
  EXPECT_EQ(backend().headlessRenderer().liveTextures(), live);
  image->sprite.reset();
  EXPECT_EQ(backend().headlessRenderer().liveTextures(), live - 1);
}

TEST_F(ImageGeometry, LinearFillsCropFromTheirOrigin) {
  image->type = Image::Type::Filled;
  image->sprite = MakeSprite(8, 8);
  image->fillAmount = 0.25f;

  image->fillMethod = Image::FillMethod::Vertical;
  // A quarter of the 200 units of height is 50, measured from the bottom, which is the origin when
  // none has been set.
  EXPECT_EQ(Bounds(Draw()), (Rect{100.f, 100.f, 400.f, 50.f}));
  float minV = 1.f;
  for (const Vertex& v : recorder.calls[0].vertices) minV = std::min(minV, v.uv.y);
  EXPECT_FLOAT_EQ(minV, 0.75f) << "only the bottom quarter of the sprite shows";

  image->fillOrigin = Image::Top;
  // From the top the same 50 units cover y 250 to 300. From the right, below, a quarter of 400
  // covers x 400 to 500.
  EXPECT_EQ(Bounds(Draw()), (Rect{100.f, 250.f, 400.f, 50.f}));

  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = Image::Right;
  EXPECT_EQ(Bounds(Draw()), (Rect{400.f, 100.f, 100.f, 200.f}));

  image->fillAmount = 0.f;
  Draw();
  EXPECT_EQ(recorder.triangles(), 0u);
}

// No sprite is set, so this also shows that a radial fill works on a plain coloured image. The
// rectangle is made square, centred on (200, 200), so that its corners lie at even fractions of
// the turn.
TEST_F(ImageGeometry, RadialFillFansFromTheCentre) {
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  image->transform().SetSize({200.f, 200.f});
  struct Case {
    float amount;
    size_t triangles;
  };
  // One triangle per stretch between the start, each square corner passed, and the end.
  for (const Case& c : {Case{0.1f, 1}, Case{0.2f, 2}, Case{0.5f, 3}, Case{0.75f, 4}, Case{1.f, 5}}) {
    image->fillAmount = c.amount;
    Draw();
    EXPECT_EQ(recorder.triangles(), c.triangles) << c.amount;
  }

  // A quarter clockwise from the bottom ends at the middle of the left side.
  image->fillAmount = 0.25f;
  auto points = Draw();
  // The four points are the centre, the start, the corner passed on the way and the end.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], (Vector2{200.f, 200.f}));
  EXPECT_NEAR(points[1].x, 200.f, 1e-3f);
  EXPECT_NEAR(points[1].y, 100.f, 1e-3f);
  EXPECT_NEAR(points[3].x, 100.f, 1e-3f);
  EXPECT_NEAR(points[3].y, 200.f, 1e-3f);

  image->fillClockwise = false;
  image->fillOrigin = Image::Radial360Top;
  points = Draw();
  EXPECT_NEAR(points[1].y, 300.f, 1e-3f);
  EXPECT_NEAR(points[3].x, 100.f, 1e-3f) << "counter-clockwise from the top also reaches the left";
}

TEST_F(ImageGeometry, PackedSpriteSamplesOnlyItsRegionOfThePage) {
  // A 16 x 8 picture at (16, 32) of a 64 x 64 page, with a 4-pixel border.
  const Rect region{0.25f, 0.5f, 0.25f, 0.125f};
  image->sprite = Sprite::Region(MakeSprite(64, 64), "packed", 16, 8, region, {4.f, 4.f, 4.f, 4.f});
  // Only the filled type is meant to react to this. At 0.9 the fan has gone past all four corners,
  // so its UVs still enclose the whole region and the same bounds hold for all three types.
  image->fillAmount = 0.9f;
  const Image::Type types[] = {Image::Type::Simple, Image::Type::Sliced, Image::Type::Filled};
  for (const Image::Type type : types) {
    image->type = type;
    image->fillMethod = type == Image::Type::Filled ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
    Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    std::vector<Vector2> uvs;
    for (const Vertex& v : recorder.calls[0].vertices) uvs.push_back(v.uv);
    const Rect sampled = Rect::Enclosing(uvs);
    EXPECT_NEAR(sampled.x, region.x, 1e-6f) << static_cast<int>(type);
    EXPECT_NEAR(sampled.y, region.y, 1e-6f) << static_cast<int>(type);
    EXPECT_NEAR(sampled.xMax(), region.xMax(), 1e-6f) << static_cast<int>(type);
    EXPECT_NEAR(sampled.yMax(), region.yMax(), 1e-6f) << static_cast<int>(type);
    if (type == Image::Type::Sliced) {
      const bool atBorder = std::any_of(uvs.begin(), uvs.end(), [&](Vector2 uv) {
        // The inner corner is expected at u = 0.25 + 0.0625 and v = 0.5 + 0.0625. Dividing the
        // border by the picture's 16 x 8 size instead of the page's 64 would miss it.
        return std::fabs(uv.x - (region.x + 4.f / 64.f)) < 1e-6f && std::fabs(uv.y - (region.y + 4.f / 64.f)) < 1e-6f;
      });
      EXPECT_TRUE(atBorder) << "the top-left border ends 4 page pixels into the region";
    }
  }
}

TEST_F(ImageGeometry, WhatLiesOffTheScreenIsCutAwayWithItsTexture) {
  image->sprite = MakeSprite(8, 8);
  // Half of it left of the screen: the left half of the picture goes with it.
  image->transform().anchoredPosition = {-200.f, 100.f};
  auto points = Draw();
  ASSERT_EQ(recorder.calls.size(), 1u);
  // The image runs from x = -200 to 200. Cutting at 0 leaves 200 units, which sample u from 0.5 to
  // 1.
  EXPECT_EQ(Bounds(points), (Rect{0.f, 100.f, 200.f, 200.f}));
  std::vector<Vector2> uvs;
  for (const Vertex& v : recorder.calls[0].vertices) uvs.push_back(v.uv);
  EXPECT_EQ(Rect::Enclosing(uvs), (Rect{0.5f, 0.f, 0.5f, 1.f}));

  // Over both sides at once: each cut edge samples where it lies, not where the other cut moved
  // the picture's start.
  image->transform().anchoredPosition = {-540.f, 100.f};
  image->transform().sizeDelta = {2160.f, 200.f};
  Draw();
  ASSERT_EQ(recorder.calls.size(), 1u);
  uvs.clear();
  for (const Vertex& v : recorder.calls[0].vertices) uvs.push_back(v.uv);
  const Rect sampled = Rect::Enclosing(uvs);
  // The canvas is 1080 units wide and the image runs from -540 to 1620, so the cuts lie at 540 /
  // 2160 = 0.25 and 1620 / 2160 = 0.75 of the picture.
  EXPECT_NEAR(sampled.x, 0.25f, 1e-5f);
  EXPECT_NEAR(sampled.xMax(), 0.75f, 1e-5f);
  // Back to the usual size, which the remaining checks rely on.
  image->transform().sizeDelta = {400.f, 200.f};

  image->transform().anchoredPosition = {100.f, 2000.f};
  Draw();
  EXPECT_TRUE(recorder.calls.empty()) << "wholly above the screen, nothing is drawn";

  // Turned a little, it keeps its whole shape: only rectangles on the screen's axes are cut.
  image->transform().anchoredPosition = {-200.f, 100.f};
  image->transform().localRotation = 10.f;
  points = Draw();
  // The rotation shifts the corners, so the check only asks that a vertex remains far left of the
  // screen edge. A cut shape would start at about 0.
  EXPECT_LT(Bounds(points).x, -150.f);
}

}  // namespace
}  // namespace engine
