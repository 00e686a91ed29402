/*
 * Checks that hues and names resolve through the palette resource of the current assets folder,
 * and what is shown when an entry is absent.
 */
#include <gtest/gtest.h>

#include "data/Palette.h"
#include "engine/resources/Resources.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

class PaletteTest : public testing::TableFixture {};

TEST_F(PaletteTest, ShippedPaletteNamesEveryHue) {
  // An empty root switches from the fixture's folder to the shipped assets.
  engine::Resources::SetRoot({});
  const auto shipped = engine::Resources::LoadColors(Palette::kResource);
  ASSERT_NE(shipped, nullptr);
  for (const auto& [hue, name] : Palette::kNames) {
    const auto color = shipped->Find(name);
    ASSERT_TRUE(color) << name;
    EXPECT_EQ(Palette::Get(hue), *color) << name;
  }
  EXPECT_EQ(Palette::Named("TileShadowAsh"), shipped->Find("TileShadowAsh"));
  // Checked last, so it covers every lookup above: none of them fell back to the missing colour.
  EXPECT_FALSE(LogContains("warning:"));
}

// A gap shows, loudly but once, and another assets folder brings its own palette.
TEST_F(PaletteTest, AMissingColourShowsMagentaAndIsReportedOnce) {
  WriteFile("Art/palette.json", R"({"Glow": "#FFD27A"})");
  EXPECT_EQ(Palette::Get(Hue::Glow), engine::Color::Hex(0xFFD27A));
  EXPECT_EQ(Palette::Get(Hue::Ember), Palette::kMissing);
  EXPECT_EQ(Palette::Get(Hue::Ember), Palette::kMissing);
  EXPECT_EQ(LogLinesWith("palette: no colour named 'Ember'"), 1u);
  EXPECT_EQ(Palette::Named("NoSuchShadow"), Palette::kMissing);
  EXPECT_EQ(LogLinesWith("palette: no colour named 'NoSuchShadow'"), 1u);

  // Ember was just reported missing, so this also shows that neither the old palette nor the
  // failed lookup outlives a change of root.
  engine::Resources::SetRoot({});
  EXPECT_NE(Palette::Get(Hue::Ember), Palette::kMissing) << "the shipped palette has it";
}

}  // namespace
}  // namespace emberglen
