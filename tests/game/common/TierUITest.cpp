/*
 * Checks the tier scale and the row of three icons that draws it. Each display case passes a tier
 * and the unlit flag to ShowTier, then compares every icon's visibility and picture with an
 * expected state. Two further tests cover what a second ShowTier call leaves hidden and how long
 * the pictures live.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// Three icons per step times two steps gives the highest tier, 6, with one lit and unlit picture
// pair for each step.
TEST(TierInfo, ScaleIsThreeStarsThenThreeCrowns) {
  EXPECT_EQ(TierInfo::oneStepTierSize, 3);
  EXPECT_EQ(TierInfo::totalTierStep, 2);
  EXPECT_EQ(TierInfo::GetMaxTier(), 6);
  EXPECT_EQ(TierInfo::GeTierImageCount(), 2);
}

// What one icon shows: hidden, or visible with the lit / unlit picture of a step.
enum class Icon { Hidden, StarOn, StarOff, CrownOn, CrownOff };

struct TierCase {
  const char* name;
  int tier;
  bool showOffImage;
  std::array<Icon, 3> icons;
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class TierDisplay : public engine::testing::EngineFixture, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierDisplay, ShowsEarnedIconsOfTheCurrentStep) {
  const TierCase& c = GetParam();
  TierUI* ui = TierUI::Create(engine::GameObject::Create("Canvas"), 80.f, 10.f);
  for (engine::Image* image : ui->tierImages) image->sprite = nullptr;  // a picture the display must replace
  ui->ShowTier(c.tier, c.showOffImage);

  // Visibility and picture are checked together, since a hidden icon may hold any sprite. Picture
  // index 0 is the star step and 1 the crown step.
  for (size_t i = 0; i < 3; ++i) {
    const engine::Image* image = ui->tierImages[i];
    const bool visible = image->gameObject().activeSelf();
    switch (c.icons[i]) {
      case Icon::Hidden: EXPECT_FALSE(visible) << "icon " << i; break;
      case Icon::StarOn: EXPECT_TRUE(visible && image->sprite == TierInfo::GeTierImageOn(0)) << "icon " << i; break;
      case Icon::StarOff: EXPECT_TRUE(visible && image->sprite == TierInfo::GeTierImageOff(0)) << "icon " << i; break;
      case Icon::CrownOn: EXPECT_TRUE(visible && image->sprite == TierInfo::GeTierImageOn(1)) << "icon " << i; break;
      case Icon::CrownOff: EXPECT_TRUE(visible && image->sprite == TierInfo::GeTierImageOff(1)) << "icon " << i; break;
    }
  }
}

using enum Icon;
// Tier 4 is one past the three stars, so it shows one crown and not four icons. Tier 9 is held at
// 6, which fills all three crowns.
INSTANTIATE_TEST_SUITE_P(
    Tiers, TierDisplay,
    ::testing::Values(TierCase{"NoTierHidesAll", 0, false, {Hidden, Hidden, Hidden}},
                      TierCase{"NoTierShowsUnlitStars", 0, true, {StarOff, StarOff, StarOff}},
                      TierCase{"TwoStarsAndOneUnlit", 2, true, {StarOn, StarOn, StarOff}},
                      TierCase{"ThreeStars", 3, false, {StarOn, StarOn, StarOn}},
                      TierCase{"FirstCrownHidesTheOthers", 4, false, {CrownOn, Hidden, Hidden}},
                      TierCase{"FirstCrownWithUnlitCrowns", 4, true, {CrownOn, CrownOff, CrownOff}},
                      TierCase{"AboveSixIsThreeCrowns", 9, false, {CrownOn, CrownOn, CrownOn}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call hides all three icons. The second lights icon 0 and shows it again, but gives
// icon 1 only its unlit picture. Unlit icons in the cases above are visible because their row is
// freshly created.
TEST_F(TierDisplay, UnlitIconsKeepTheirVisibility) {
  TierUI* ui = TierUI::Create(engine::GameObject::Create("Canvas"), 80.f, 10.f);
  ui->ShowTier(0, false);
  ui->ShowTier(1, true);
  EXPECT_TRUE(ui->tierImages[0]->gameObject().activeSelf());
  EXPECT_FALSE(ui->tierImages[1]->gameObject().activeSelf()) << "an unlit icon is not made visible";
  EXPECT_EQ(ui->tierImages[1]->sprite, TierInfo::GeTierImageOff(0));
}

// Repeated calls return the same picture while one engine runs. A step outside 0 and 1, on either
// side, gives null.
TEST_F(TierDisplay, PicturesBelongToTheRunningEngine) {
  const auto before = TierInfo::GeTierImageOn(0);
  EXPECT_EQ(TierInfo::GeTierImageOn(0), before);
  EXPECT_EQ(TierInfo::GeTierImageOn(2), nullptr);
  EXPECT_EQ(TierInfo::GeTierImageOff(-1), nullptr);
  RestartEngine();
  EXPECT_NE(TierInfo::GeTierImageOn(0), before) << "a new engine gets pictures of its own renderer";
}

}  // namespace
}  // namespace emberglen
