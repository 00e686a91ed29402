/*
 * Feeds LobbyShowPlan::Decide a table of inputs and compares the four answers it gives: how the
 * daily spin opens, and whether the item update, the new songs and the tutorial are due. Decide
 * gets everything through its inputs, so no lobby, engine or stored data is set up.
 */
#include <gtest/gtest.h>

#include <optional>

#include "lobby/LobbyShowPlan.h"

namespace emberglen {
namespace {

using In = LobbyShowPlan::Inputs;
using Access = DailySpinAccessedBy;

// The expected answers follow the inputs; an empty dailySpin means that popup stays closed.
struct PlanCase {
  const char* name;
  In in;
  std::optional<Access> dailySpin;
  bool customizeItemUpdate;
  bool updatedSongs;
  bool tutorial;
};

// Inputs: spins today, first play, runs this session, last version, lobby shown, update shown,
// update pending.
class ShowPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ShowPlan, OpensWhatIsDue) {
  const PlanCase& c = GetParam();
  const LobbyShowPlan plan = LobbyShowPlan::Decide(c.in);
  EXPECT_EQ(plan.dailySpin, c.dailySpin);
  EXPECT_EQ(plan.customizeItemUpdate, c.customizeItemUpdate);
  EXPECT_EQ(plan.updatedSongs, c.updatedSongs);
  EXPECT_EQ(plan.tutorial, c.tutorial);
}

// Neighbouring rows pin the limits. Ten spins used still open the daily spin and 11 do not. It
// opens as FirstPopup on the lobby's first showing and as AutoPopup later. A last version of 0
// rules out the song check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPlan,
    ::testing::Values(
        PlanCase{"VeryFirstLaunchOnlyTheTutorial", In{0, true, 0, 0, false, false, false}, std::nullopt, false, false,
                 true},
        PlanCase{"FirstLaunchAfterItsFirstRun", In{0, true, 1, 0, true, false, false}, Access::AutoPopup, false, false,
                 false},
        PlanCase{"LastSpinOfTheDayLeft", In{10, false, 0, 100000, true, true, false}, Access::AutoPopup, false, false,
                 false},
        PlanCase{"NoSpinLeftToday", In{11, false, 3, 100000, true, true, false}, std::nullopt, false, false, false},
        PlanCase{"NoSpinLeftOnTheFirstShowing", In{11, false, 0, 100000, false, false, false}, std::nullopt, false, true,
                 false},
        PlanCase{"FirstShowingOfALaterLaunch", In{0, false, 0, 100000, false, false, true}, Access::FirstPopup, true,
                 true, false},
        PlanCase{"UpdateShownOnceOnly", In{4, false, 2, 100000, true, true, true}, Access::AutoPopup, false, false,
                 false},
        PlanCase{"NoLastVersionNoSongCheck", In{4, false, 0, 0, false, false, false}, Access::FirstPopup, false, false,
                 false},
        PlanCase{"TutorialOnlyOnTheFirstShowing", In{0, true, 0, 0, true, false, false}, std::nullopt, false, false,
                 false}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace emberglen
