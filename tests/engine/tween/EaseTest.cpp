/*
 * Checks EvaluateEase against a table of known curve values. For each curve the parameterized test
 * looks at both ends, two points between them and progress slightly out of range.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// The values can be worked out by hand: InQuad at a quarter is 0.25² = 0.0625, and OutQuad mirrors
// it as 1 - 0.75² = 0.4375. The InOut curves pass through 0.5 at the half, so for them atQuarter
// is the telling value.
struct EaseCase {
  Ease ease;
  const char* name;
  float atQuarter;
  float atHalf;
};

// Reference values of Penner's curves (Back with the 1.70158 overshoot).
constexpr EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.4726562f, 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f},
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesTheReferenceCurveAndEndsExactly) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly, without a tolerance, so a finished tween lands on its target
  // and not a rounding error beside it.
  EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
  EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
  EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
  EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
  // Progress past either end (a clamped frame, a rounding step) holds the end value.
  EXPECT_EQ(EvaluateEase(c.ease, -0.1f), 0.f);
  // Progress is what gets held, not the result: OutBack gives about 1.088 at the half and must
  // stay free to overshoot.
  EXPECT_EQ(EvaluateEase(c.ease, 1.1f), 1.f);
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Penner, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
