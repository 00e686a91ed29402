/*
 * Checks how hex colour strings and whole palettes are read. A table drives ParseHexColor with
 * accepted and refused spellings, then a plain test builds palettes from JSON and looks at lookup
 * and at the error for a faulty entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/resources/NamedColors.h"

namespace engine {
namespace {

struct HexCase {
  const char* text;
  std::optional<Color> color;
};

class HexColor : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColor, ReadsDesignToolNotation) { EXPECT_EQ(ParseHexColor(GetParam().text), GetParam().color); }

// Alpha comes last: the 80 in "#00000080" is 128, hence 128/255. The refused texts lack the '#',
// have five or seven digits, hold a non-hex letter or are empty.
INSTANTIATE_TEST_SUITE_P(Cases, HexColor,
                         ::testing::Values(HexCase{"#FF8A3D", Color::Hex(0xFF8A3D)},
                                           HexCase{"#ff8a3d", Color::Hex(0xFF8A3D)},
                                           HexCase{"#00000080", Color::Hex(0x000000, 128.f / 255.f)},
                                           HexCase{"FF8A3D", std::nullopt}, HexCase{"#FF8A3", std::nullopt},
                                           HexCase{"#FF8A3D8", std::nullopt}, HexCase{"#GG8A3D", std::nullopt},
                                           HexCase{"", std::nullopt}));

TEST(NamedColors, AFaultyEntryIsNamed) {
  const NamedColors palette = NamedColors::Parse(nlohmann::json{{"Ink", "#221E3F"}});
  EXPECT_EQ(palette.Find("Ink"), Color::Hex(0x221E3F));
  EXPECT_FALSE(palette.Find("ink")) << "names are exact";
  EXPECT_THROW(NamedColors::Parse(nlohmann::json::array()), std::runtime_error);
  try {
    // Ink is valid, so the exception has to come from Glow.
    NamedColors::Parse(nlohmann::json{{"Ink", "#221E3F"}, {"Glow", 7}});
    ADD_FAILURE() << "a number was taken for a colour";
  } catch (const std::runtime_error& e) {
    // rfind with position 0 can match only at the start, so the message must begin with the
    // entry's name.
    EXPECT_EQ(std::string(e.what()).rfind("Glow:", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace engine
