/*
 * Checks the tutorial popup that shades the screen except for one window, driving it through
 * simulated taps, drags and keys and reading back world rects. The tests start from Open, which
 * goes through PopupManager, hands the blocker its place and size, and steps a frame before
 * anything is measured. Two counters carry the outcome: closeActions rises when the popup's close
 * action runs, and backgroundTaps, inherited from the fixture, when a tap gets past the popup. A
 * blocked input must leave both at zero with the blocker still the current popup.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/ApplicationManager.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "lobby/PopupTutorialBlocker.h"
#include "tests/lobby/TutorialFixture.h"

namespace emberglen {
namespace {

using engine::Rect;
using engine::Vector2;

// The position is a fraction of the canvas while the size is in canvas units. On a 1080 x 1920
// canvas the centre is 0.72 * 1080 = 777.6 and 0.3 * 1920 = 576, so the window spans about 628 to
// 928 across and 501 to 651 up.
constexpr Vector2 kAt{0.72f, 0.3f};
constexpr Vector2 kSize{300.f, 150.f};

class TutorialBlocker : public testing::TutorialFixture {
 protected:
  // The cast yields null both when nothing opened and when another popup type did. EXPECT rather
  // than ASSERT is used because a fatal assertion can't sit in a function that returns a value, so
  // SetData is guarded separately.
  PopupTutorialBlocker* Open() {
    auto* blocker = dynamic_cast<PopupTutorialBlocker*>(
        PopupManager::Instance()->Open(PopupType::PopupTutorialBloker, [this] { ++closeActions; }));
    EXPECT_NE(blocker, nullptr);
    if (blocker) blocker->SetData(kAt, kSize);
    Step();
    return blocker;
  }

  static Rect WorldRect(engine::GameObject* o) { return o->transform().worldRect(); }

  // The window's rect where SetData asked for it on a canvas of this size, and the shades around it
  // meeting its edges and the screen's.
  static void ExpectLaidOut(const PopupTutorialBlocker& blocker, Vector2 canvas) {
    const Rect window = WorldRect(blocker.window);
    EXPECT_NEAR(window.center().x, kAt.x * canvas.x, 0.5f);
    EXPECT_NEAR(window.center().y, kAt.y * canvas.y, 0.5f);
    EXPECT_NEAR(window.width, kSize.x, 0.5f);
    EXPECT_NEAR(window.height, kSize.y, 0.5f);
    // y grows upwards here: the top shade starts at the window's yMax and ends at the canvas
    // height, and the bottom one starts at 0.
    const Rect top = WorldRect(blocker.shadeTop), bottom = WorldRect(blocker.shadeBottom);
    const Rect left = WorldRect(blocker.shadeLeft), right = WorldRect(blocker.shadeRight);
    EXPECT_NEAR(top.yMin(), window.yMax(), 0.5f);
    EXPECT_NEAR(top.yMax(), canvas.y, 0.5f);
    EXPECT_NEAR(bottom.yMax(), window.yMin(), 0.5f);
    EXPECT_NEAR(bottom.yMin(), 0.f, 0.5f);
    EXPECT_NEAR(left.xMin(), 0.f, 0.5f);
    EXPECT_NEAR(left.xMax(), window.xMin(), 0.5f);
    EXPECT_NEAR(right.xMin(), window.xMax(), 0.5f);
    EXPECT_NEAR(right.xMax(), canvas.x, 0.5f);
    // The side shades are just as tall as the window, and the two bands below run the full width,
    // so the corners belong to the bands and the four shades leave no gap.
    for (const Rect& side : {left, right}) {
      EXPECT_NEAR(side.yMin(), window.yMin(), 0.5f);
      EXPECT_NEAR(side.yMax(), window.yMax(), 0.5f);
    }
    for (const Rect& band : {top, bottom}) {
      EXPECT_NEAR(band.xMin(), 0.f, 0.5f);
      EXPECT_NEAR(band.xMax(), canvas.x, 0.5f);
    }
  }

  int closeActions = 0;
};

TEST_F(TutorialBlocker, TouchesOutsideTheWindowReachNothingAndKeepIt) {
  PopupTutorialBlocker* blocker = Open();
  const Rect window = WorldRect(blocker->window);
  // Just outside each edge of the window, and far away on the screen.
  for (const Vector2 at : {Vector2{window.center().x, window.yMax() + 4.f}, Vector2{window.center().x, window.yMin() - 4.f},
                           Vector2{window.xMin() - 4.f, window.center().y}, Vector2{window.xMax() + 4.f, window.center().y},
                           Vector2{100.f, 1800.f}}) {
    TapCanvas(at);
  }
  // The drag starts on the top shade and ends at y 600 on the left one, since x 540 stays left of
  // the window's edge near 628. It never enters the window.
  Drag({540.f, 1500.f}, {540.f, 600.f});
  EXPECT_EQ(backgroundTaps, 0);
  EXPECT_EQ(closeActions, 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), blocker);
}

TEST_F(TutorialBlocker, ATapInsideClosesItAndRunsTheActionOnceWithoutGoingThrough) {
  PopupTutorialBlocker* blocker = Open();
  // Half the window is 150 by 75, so this offset lands 10 units from the right edge and 5 from the
  // bottom. It shows that the window takes taps near its corner too, not just in the middle.
  const Vector2 inside = WorldRect(blocker->window).center() + Vector2{140.f, -70.f};
  TapCanvas(inside);
  EXPECT_EQ(closeActions, 1);
  EXPECT_EQ(backgroundTaps, 0) << "the tap that closes the blocker is its own";
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  // Repeating the tap at the same point proves both halves: the close action doesn't run again,
  // and the background really does lie under that point, so the earlier zero meant something.
  TapCanvas(inside);
  EXPECT_EQ(closeActions, 1);
  EXPECT_EQ(backgroundTaps, 1) << "with the blocker gone the screen takes taps again";
}

TEST_F(TutorialBlocker, AWindowTapUnderAnotherPopupClosesNeitherOfThem) {
  PopupTutorialBlocker* blocker = Open();
  Popup* above = PopupManager::Instance()->Open(PopupType::PopupWarning);
  ASSERT_NE(above, nullptr);
  // Calling the handler directly skips hit testing, so the result depends on what OnClickWindow
  // does when its popup is not the top one.
  blocker->OnClickWindow();
  EXPECT_EQ(closeActions, 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), above);
}

TEST_F(TutorialBlocker, TheBackKeyDoesNotSkipIt) {
  // The result is dropped; the call is there so that the manager exists before the key goes down.
  ApplicationManager::Instance();
  SceneControlManager::currentSceneType = SceneType::Lobby;
  PopupTutorialBlocker* blocker = Open();
  PressKey(engine::KeyCode::Escape);
  // A frame must pass between press and release, or the key could go down and up without a frame
  // seeing it.
  Step();
  ReleaseKey(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(closeActions, 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), blocker) << "no quit question either";
  // The scene type is static and outlives the test, so it is put back. The checks above are
  // EXPECTs, which don't return early, so this line is still reached when one fails.
  SceneControlManager::currentSceneType = SceneType::None;
}

TEST_F(TutorialBlocker, TheWindowSitsWhereAskedOnPortraitAndLandscapeScreens) {
  PopupTutorialBlocker* blocker = Open();
  const Vector2 portrait = PopupCanvasSize();
  EXPECT_NEAR(portrait.x, 1080.f, 0.5f);
  EXPECT_NEAR(portrait.y, 1920.f, 0.5f);
  ExpectLaidOut(*blocker, portrait);

  // Resizing while the popup is open checks that the layout follows the screen. The centre moves
  // with the canvas because it is a fraction, while the window keeps its 300 x 150 units; the
  // canvas size is measured again rather than assumed.
  backend().SetScreenSize({1280.f, 720.f});
  Step(3);
  const Vector2 landscape = PopupCanvasSize();
  ASSERT_GT(landscape.x, landscape.y);
  ExpectLaidOut(*blocker, landscape);
  TapCanvas(WorldRect(blocker->window).center());
  EXPECT_EQ(closeActions, 1);
  EXPECT_EQ(backgroundTaps, 0);
}

TEST_F(TutorialBlocker, ThePointerHangsBelowTheWindowUnlessItIsNearTheFoot) {
  PopupTutorialBlocker* blocker = Open();
  const Vector2 canvas = PopupCanvasSize();
  struct Case {
    Vector2 at;
    bool below;
  };
  // The first song's play button on a portrait lobby sits just above the middle, under the menu.
  for (const Case& c : {Case{{0.85f, 0.5f}, true}, Case{{0.5f, 0.8f}, true}, Case{{0.3f, 0.1f}, false}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    blocker->SetData(c.at, kSize);
    Step();
    const Rect window = WorldRect(blocker->window), arrow = WorldRect(blocker->arrow), hint = WorldRect(blocker->hint);
    if (c.below) {
      EXPECT_LT(arrow.yMax(), window.yMin());
      EXPECT_LT(hint.yMax(), arrow.yMin());
    } else {
      EXPECT_GT(arrow.yMin(), window.yMax());
      EXPECT_GT(hint.yMin(), arrow.yMax());
    }
    EXPECT_GE(hint.xMin(), 0.f);
    EXPECT_LE(hint.xMax(), canvas.x);
    EXPECT_GE(hint.yMin(), 0.f);
  }
}

}  // namespace
}  // namespace emberglen
