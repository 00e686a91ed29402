/*
 * Opens the lobby at one window shape, drags the window to another, and checks the layout after
 * each step by comparing world rectangles. ExpectWholeLobby gathers the lobby's parts and the
 * overlay's jewel counter and jewel-ad button into one named list, then runs the on-screen and
 * overlap checks over it. The names double as keys that exempt pairs meant to overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalSetting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/UIManager.h"
#include "lobby/LobbyScreen.h"
#include "lobby/SongListScroll.h"
#include "tests/lobby/LobbyFixture.h"

namespace emberglen {
namespace {

using engine::Rect;
using engine::Vector2;

// One case holds two window sizes, so a layout that is right when built but not redone on a resize
// fails at the second check.
struct Shape {
  Vector2 screen;
  // The shape the window is dragged to afterwards.
  Vector2 resized;
};

// Builds names such as 720x1280_to_900x700. The cast to int drops the decimals, because gtest
// accepts just letters, digits and underscores in a parameter name, and names must differ between
// cases.
std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
  const auto side = [](float v) { return std::to_string(static_cast<int>(v)); };
  return side(info.param.screen.x) + "x" + side(info.param.screen.y) + "_to_" + side(info.param.resized.x) + "x" +
         side(info.param.resized.y);
}

bool Inside(const Rect& part, const Rect& area) {
  // Half a unit of slack absorbs rounding in the scaled layout for a part that sits exactly on an
  // edge.
  constexpr float kSlack = 0.5f;
  return part.xMin() >= area.xMin() - kSlack && part.xMax() <= area.xMax() + kSlack &&
         part.yMin() >= area.yMin() - kSlack && part.yMax() <= area.yMax() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not count as
  // overlapping.
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class LobbyShape : public testing::LobbyFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // Every part a player needs lies on the screen, the overlay's jewel counter and jewel-ad button
  // clear of the lobby's own parts, and the song list tall enough for cards.
  void ExpectWholeLobby(const std::string& when) {
    // Adds the moment, as opened or after the resize, to each failure below, since both passes run
    // the same checks.
    SCOPED_TRACE(when);
    LobbyScreen* screen = Find("Lobby")->GetComponent<LobbyScreen>();
    ASSERT_NE(screen, nullptr);
    // Every root canvas here shares one scale, so their units line up.
    const Vector2 size = screen->GetComponent<engine::Canvas>()->canvasSize();
    const Rect canvas{0.f, 0.f, size.x, size.y};
    const Rect songs = screen->songPanelArea->transform().worldRect();
    std::vector<std::pair<std::string, Rect>> parts = {{"logo", screen->logo->transform().worldRect()},
                                                       {"tile card", screen->tileCard->transform().worldRect()},
                                                       {"song panel", songs}};
    for (const LobbyMenuButton& menu : screen->menuButtons) {
      // The disc and its caption go in separately, so a caption that runs off the screen is caught
      // even when its disc fits.
      parts.emplace_back(menu.object->name(), menu.disc->transform().worldRect());
      parts.emplace_back(menu.object->name() + " caption", menu.caption->transform().worldRect());
    }
    for (engine::Toggle* tab : lobby().songListScroll->tapToggles) parts.emplace_back("tab", tab->transform().worldRect());
    const UIManager& ui = *UIManager::Instance();
    const Rect counter = ui.jewel->gameObject().parent()->transform().worldRect();
    const Rect adButton = ui.getJewelByAdButtonSlot->transform().worldRect();
    parts.emplace_back("jewel counter", counter);
    parts.emplace_back("jewel-ad button", adButton);
    const Rect count = ui.getJewelByAdButton->Find("RemainCount")->transform().worldRect();
    const Rect adJewel = ui.getJewelByAdButton->Find("Jewel")->transform().worldRect();
    EXPECT_TRUE(Inside(count, canvas)) << "the advert count " << Describe(count);
    EXPECT_FALSE(Overlap(count, adJewel)) << "the advert count on the jewel it counts";
    EXPECT_FALSE(Overlap(count, counter)) << "the advert count under the jewel counter";
    for (const auto& [name, rect] : parts) {
      // The advert count is a child of the jewel-ad button and is meant to lie on it, so that one
      // pair is exempt.
      if (name != "jewel-ad button") {
        EXPECT_FALSE(Overlap(count, rect)) << "the advert count on the " << name;
      }
    }
    for (const auto& [name, rect] : parts) EXPECT_TRUE(Inside(rect, canvas)) << name << " " << Describe(rect);

    // The floor is 400 units, two cards at 200 each; a panel squeezed below that fails even if
    // nothing overlaps.
    EXPECT_GE(songs.height, 2.f * 200.f) << "room for two song cards";
    for (const auto& [name, rect] : parts) {
      // The tabs belong to the song list and the panel would overlap itself, while the two overlay
      // parts are what the others are measured against.
      if (name == "jewel counter" || name == "jewel-ad button" || name == "song panel" || name == "tab") continue;
      EXPECT_FALSE(Overlap(rect, songs)) << name << " over the song panel";
      EXPECT_FALSE(Overlap(rect, counter)) << name << " under the jewel counter";
      EXPECT_FALSE(Overlap(rect, adButton)) << name << " under the jewel-ad button";
    }
    // The loop skipped the panel, so its check against the counter is made here.
    EXPECT_FALSE(Overlap(songs, counter)) << "the song panel under the jewel counter";
  }
};

TEST_P(LobbyShape, EveryPartIsOnScreenAndClearOfTheOverlays) {
  GlobalSetting::LoadConfigData();
  LaterLaunch(GlobalSetting::ConfigData.AppVersionNumber);
  backend().SetScreenSize(GetParam().screen);
  ShowLobby();
  // A few frames let the canvas scale and the layout settle before rectangles are read.
  Step(3);
  ExpectWholeLobby("as opened");

  backend().SetScreenSize(GetParam().resized);
  Step(3);
  ExpectWholeLobby("after the resize");
}

// The pairs turn tall windows wide and wide ones tall, shrink a tall one and end one on a square.
INSTANTIATE_TEST_SUITE_P(Shapes, LobbyShape,
                         ::testing::Values(Shape{{720.f, 1280.f}, {900.f, 700.f}},
                                           Shape{{1080.f, 1920.f}, {700.f, 900.f}},
                                           Shape{{1280.f, 720.f}, {720.f, 1280.f}},
                                           Shape{{1920.f, 1080.f}, {1000.f, 1000.f}},
                                           Shape{{900.f, 700.f}, {540.f, 960.f}},
                                           Shape{{540.f, 960.f}, {1920.f, 1080.f}}),
                         ShapeName);

}  // namespace
}  // namespace emberglen
