#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using namespace engine::testing;

// A label at canvas (100, 100) of 400 x 200. The headless text engine makes every Latin letter
// 0.55 em wide and every line 1.2 em tall; the canvas has half a pixel per unit.
class TextDraw : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    label = MakeChild(&canvas->gameObject(), "Label", {100.f, 100.f, 400.f, 200.f})->AddComponent<Text>();
    label->text = "abcd";
    label->fontSize = 40.f;
  }
  // Draws into the recorder, so its texture counts are the text's alone.
  void Render() {
    recorder.Clear();
    engine().GetSystem<UiSystem>()->Render(recorder);
  }
  Rect DrawnBounds() const {
    std::vector<Vector2> points;
    for (const Vertex& v : recorder.calls.at(0).vertices) points.push_back(PixelToCanvas(v.position));
    return Rect::Enclosing(points);
  }

  Text* label = nullptr;
  RecordingRenderer recorder;
};

TEST_F(TextDraw, PreferredSizeIsMeasuredAtTheCanvasScale) {
  // 40 units are 20 pixels: four letters of 11 pixels, back in units.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 88.f);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 48.f);
  label->text = "日本";
  EXPECT_FLOAT_EQ(label->preferredWidth(), 80.f);

  // Nine letters in a 100-unit (50-pixel) column break four to a line.
  label->text = "aaaa aaaa";
  label->transform().SetSize({100.f, 200.f});
  EXPECT_FLOAT_EQ(label->preferredHeight(), 144.f);
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_FLOAT_EQ(label->preferredHeight(), 48.f);
}

TEST_F(TextDraw, RerendersOnlyWhenWhatItShowsChanges) {
  Render();
  Render();
  EXPECT_EQ(recorder.created, 1);
  label->color = Color::Hex(0xFF0000);
  label->transform().anchoredPosition = {300.f, 300.f};
  Render();
  EXPECT_EQ(recorder.created, 1) << "colour and position reuse the bitmap";
  EXPECT_EQ(label->renderedPixelSize(), 20);

  struct Change {
    const char* what;
    void (*apply)(Text&);
  };
  const Change changes[] = {
      {"text", [](Text& t) { t.text = "abcde"; }},
      {"font", [](Text& t) { t.font = "cjk"; }},
      {"language", [](Text& t) { t.language = "ja"; }},
      {"size", [](Text& t) { t.fontSize = 50.f; }},
      {"alignment", [](Text& t) { t.alignment = TextAnchor::UpperRight; }},
      {"wrap width", [](Text& t) { t.transform().SetSize({300.f, 200.f}); }},
      {"scale", [](Text& t) { t.transform().localScale = {2.f, 2.f}; }},
  };
  int expected = 1;
  for (const Change& change : changes) {
    change.apply(*label);
    Render();
    Render();
    EXPECT_EQ(recorder.created, ++expected) << change.what;
    EXPECT_EQ(recorder.live.size(), 1u) << "the old bitmap of " << change.what << " is released";
    EXPECT_EQ(recorder.calls.at(0).texture, *recorder.live.begin());
  }
  EXPECT_EQ(label->renderedPixelSize(), 50) << "25 pixels doubled by the scale";

  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  Render();
  const int afterOverflow = recorder.created;
  label->transform().SetSize({200.f, 200.f});
  Render();
  EXPECT_EQ(recorder.created, afterOverflow) << "without wrapping the width does not matter";

  Destroy(&label->gameObject());
  Step();
  EXPECT_TRUE(recorder.live.empty());
}

TEST_F(TextDraw, AlignmentPlacesTheBitmapInTheRectangle) {
  label->alignment = TextAnchor::MiddleCenter;
  Render();
  // The bitmap is 44 x 24 pixels: 88 x 48 units.
  EXPECT_EQ(DrawnBounds(), (Rect{256.f, 176.f, 88.f, 48.f}));
  label->alignment = TextAnchor::LowerRight;
  Render();
  EXPECT_EQ(DrawnBounds(), (Rect{412.f, 100.f, 88.f, 48.f}));
  label->alignment = TextAnchor::UpperLeft;
  Render();
  EXPECT_EQ(DrawnBounds(), (Rect{100.f, 252.f, 88.f, 48.f}));
}

TEST_F(TextDraw, OutlineDrawsEightCopiesUnderTheText) {
  label->color = Color::white();
  label->outlineColor = Color::black().WithAlpha(0.5f);
  label->outlineDistance = 4.f;
  Render();
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.triangles(), 18u);
  const auto& v = recorder.calls[0].vertices;
  EXPECT_EQ(v.front().color, Color::black().WithAlpha(0.5f));
  EXPECT_EQ(v.back().color, Color::white()) << "the text itself comes last, on top";
  EXPECT_FLOAT_EQ(v[0].position.x - v[32].position.x, 2.f) << "4 units are 2 pixels";
  EXPECT_EQ(recorder.created, 1);
}

TEST_F(TextDraw, BestFitShrinksToTheLargestSizeThatFits) {
  label->text = "abcdefgh";
  label->transform().SetSize({100.f, 30.f});
  label->bestFit = true;
  label->bestFitMinSize = 4.f;
  Render();
  // A 50 x 15 pixel box: at 11 pixels the letters take 48.4 x 13.2; at 12 they wrap to two lines.
  EXPECT_EQ(label->renderedPixelSize(), 11);

  label->bestFitMinSize = 30.f;
  Render();
  EXPECT_EQ(label->renderedPixelSize(), 15) << "never below the minimum";

  label->bestFit = false;
  Render();
  EXPECT_EQ(label->renderedPixelSize(), 20);
}

TEST_F(TextDraw, EllipsisCutsAtTheLastWholeCharacterThatLeavesRoomForIt) {
  label->horizontalOverflow = HorizontalWrapMode::Ellipsis;
  // 200 pixels wide; Latin letters and the ellipsis are 11 pixels, Hangul 20, at 20 pixels a size.
  struct Case {
    std::string text, shown;
  };
  for (const Case& c : {Case{"Ode to Joy", "Ode to Joy"},
                        Case{"When the Saints Go Marching In", "When the Saints G\u2026"},
                        Case{"When the Saints  Marching In", "When the Saints\u2026"},
                        Case{"\uB178\uB798\uB178\uB798\uB178\uB798\uB178\uB798\uB178\uB798\uB178",
                             "\uB178\uB798\uB178\uB798\uB178\uB798\uB178\uB798\uB178\u2026"}}) {
    SCOPED_TRACE(c.text);
    label->text = c.text;
    Render();
    EXPECT_EQ(label->renderedText(), c.shown);
    EXPECT_LE(DrawnBounds().width, 400.f);
    EXPECT_EQ(label->renderedPixelSize(), 20) << "cut, not shrunk";
  }

  // With best fit it shrinks to its minimum first, and cuts what still does not fit.
  label->bestFit = true;
  label->bestFitMinSize = 30.f;
  label->text = "When the Saints Go Marching In";
  Render();
  EXPECT_EQ(label->renderedPixelSize(), 15);
  EXPECT_EQ(label->renderedText(), "When the Saints Go Marc\u2026");
}

}  // namespace
}  // namespace engine
