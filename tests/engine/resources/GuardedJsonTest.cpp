/*
 * Feeds hostile and ordinary texts to the guarded JSON reader and pins what it refuses, and in
 * which words. A table of cases runs through ReadJsonGuarded with one fixed pair of limits, while
 * the plain tests move the limits to the exact edge and one step past it. The last test goes
 * through ParseJsonGuarded to show that a good document keeps its values.
 */
#include "engine/resources/GuardedJson.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

// Takes two bytes per level, so Nested(16) is exactly 32 bytes long; the inclusive size check
// further down depends on that.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct HostileCase {
  const char* name;
  std::string text;
  const char* problem;  // the start of the reason given
  // GoogleTest finds this by argument-dependent lookup and prints the short name instead of a text
  // of up to 5002 bytes.
  friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

class GuardedJsonHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(GuardedJsonHostile, RefusesInItsOwnWordsWithoutThrowing) {
  const HostileCase& c = GetParam();
  const JsonReading reading = ReadJsonGuarded(c.text, {.maxBytes = 4096, .maxDepth = 16});
  EXPECT_FALSE(reading.document.has_value());
  EXPECT_TRUE(reading.problem.starts_with(c.problem)) << reading.problem;
  EXPECT_EQ(reading.problem.find("json.exception"), std::string::npos) << reading.problem;
  // The InvalidUtf8 case carries 0xff, 0xfe and an escape character, and none of them may be
  // echoed raw into the reason. The casts matter where char is signed, since 0xff would otherwise
  // compare as -1.
  for (const char byte : reading.problem) {
    EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && static_cast<unsigned char>(byte) < 0x7f)
        << "raw byte " << int(static_cast<unsigned char>(byte)) << " in: " << reading.problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GuardedJsonHostile,
    ::testing::Values(
        HostileCase{"DoubleOverflow", R"({"a": 1e400})", "holds a number too large"},
        HostileCase{"FourHundredDigits", "[" + std::string(400, '9') + "]", "holds a number too large"},
        HostileCase{"DeepArrays", Nested(2000), "nested deeper than 16"},
        HostileCase{"DeepObjects", std::string(100, '{'), "nested deeper than 16"},
        HostileCase{"TooLarge", "\"" + std::string(5000, 'x') + "\"", "larger than 4096 bytes"},
        HostileCase{"Truncated", R"({"a": [1, 2)", "not JSON near byte"},
        HostileCase{"InvalidUtf8", "{\"a\": \"\xff\xfe\x1b[2J\"}", "not JSON near byte"},
        HostileCase{"Empty", "", "not JSON near byte"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuardedJson, BracketsInsideStringsAreNoNestingAndLimitsAreInclusive) {
  // The escaped quote does not end the string. A scanner that thought it did would count the
  // bracket after it as a second level and exceed maxDepth 1.
  const std::string quoted = "[\"" + std::string(100, '[') + "\\\"[\"]";
  EXPECT_TRUE(ReadJsonGuarded(quoted, {.maxBytes = 4096, .maxDepth = 1}).document.has_value());
  // Both limits are met exactly here; the two checks below each go past just one of them, by one
  // level or one byte.
  EXPECT_TRUE(ReadJsonGuarded(Nested(16), {.maxBytes = 32, .maxDepth = 16}).document.has_value());
  EXPECT_FALSE(ReadJsonGuarded(Nested(17), {.maxBytes = 4096, .maxDepth = 16}).document.has_value());
  EXPECT_FALSE(ReadJsonGuarded(Nested(16), {.maxBytes = 31, .maxDepth = 16}).document.has_value());
}

TEST(GuardedJson, AGoodDocumentReadsAsTheParserReadsIt) {
  const auto document = ParseJsonGuarded(R"({"lanes": ["D", "F"], "n": 1e300})", "test");
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ((*document)["lanes"][1], "F");
  EXPECT_DOUBLE_EQ((*document)["n"].get<double>(), 1e300);
}

}  // namespace
}  // namespace engine
