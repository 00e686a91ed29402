/*
 * Checks which graphics lie under a point, and in what order. Each test builds a small scene,
 * steps a frame so that it is laid out, and compares the names HitsAt returns. After that step the
 * tests change flags and ask again without another frame, so such changes have to count at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycast.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using namespace engine::testing;

class UiRaycast : public EngineFixture {
 protected:
  Image* AddImage(GameObject* parent, const std::string& name, Rect r) {
    return MakeChild(parent, name, r)->AddComponent<Image>();
  }
  // Names of what a point of the 1080 x 1920 reference canvas hits, topmost first.
  std::vector<std::string> HitsAt(Vector2 canvasPoint) {
    // The hit vector is a member reused by each call, so the expectations rely on RaycastAll
    // replacing its contents instead of appending.
    RaycastAll(CanvasToScreen(canvasPoint), hits);
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->gameObject().name());
    return names;
  }
  std::vector<Graphic*> hits;
};

// Higher sorting orders come first: Popup at 9, High at 4, Low at 0. Within Low the drawing order
// is reversed, so Overlay precedes Button, and Button precedes its parent Panel. Popup is nested
// inside Panel but sorts separately because it overrides sorting.
TEST_F(UiRaycast, TopmostFirstBySortingOrderThenReverseHierarchy) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 4);
  GameObject* panel = &AddImage(&low->gameObject(), "Panel", {0.f, 0.f, 600.f, 600.f})->gameObject();
  AddImage(panel, "Button", {100.f, 100.f, 200.f, 200.f});
  AddImage(&low->gameObject(), "Overlay", {50.f, 50.f, 400.f, 400.f});
  AddImage(&high->gameObject(), "Dialog", {150.f, 150.f, 100.f, 100.f});
  Canvas* popup = MakeCanvas("Popup", 9, panel);
  popup->overrideSorting = true;
  AddImage(&popup->gameObject(), "Tip", {0.f, 0.f, 1080.f, 1920.f});
  Step();

  EXPECT_EQ(HitsAt({200.f, 200.f}), (std::vector<std::string>{"Tip", "Dialog", "Overlay", "Button", "Panel"}));
  popup->gameObject().SetActive(false);
  // Overlay ends at 450 and Button at 300, so at 500 only Panel, which reaches 600, is left.
  EXPECT_EQ(HitsAt({500.f, 500.f}), (std::vector<std::string>{"Panel"}));
  EXPECT_EQ(HitsAt({800.f, 800.f}), (std::vector<std::string>{}));
}

TEST_F(UiRaycast, SkipsWhatCannotBeHit) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* root = &canvas->gameObject();
  AddImage(root, "Back", {0.f, 0.f, 500.f, 500.f});
  AddImage(root, "Decoration", {0.f, 0.f, 500.f, 500.f})->raycastTarget = false;
  AddImage(root, "Disabled", {0.f, 0.f, 500.f, 500.f})->SetEnabled(false);
  AddImage(root, "Inactive", {0.f, 0.f, 500.f, 500.f})->gameObject().SetActive(false);
  GameObject* faded = MakeChild(root, "Faded", {0.f, 0.f, 500.f, 500.f});
  auto* group = faded->AddComponent<CanvasGroup>();
  // This also blocks UnderOwnGroup, although its nearer group accepts hits, until that group
  // ignores its parents.
  group->blocksRaycasts = false;
  AddImage(faded, "UnderFaded", {0.f, 0.f, 500.f, 500.f});
  GameObject* own = MakeChild(faded, "OwnGroup", {0.f, 0.f, 500.f, 500.f});
  auto* ownGroup = own->AddComponent<CanvasGroup>();
  AddImage(own, "UnderOwnGroup", {0.f, 0.f, 500.f, 500.f});
  Step();

  EXPECT_EQ(HitsAt({100.f, 100.f}), (std::vector<std::string>{"Back"}));
  ownGroup->ignoreParentGroups = true;
  EXPECT_EQ(HitsAt({100.f, 100.f}), (std::vector<std::string>{"UnderOwnGroup", "Back"}));
  group->blocksRaycasts = true;
  EXPECT_EQ(HitsAt({100.f, 100.f}), (std::vector<std::string>{"UnderOwnGroup", "UnderFaded", "Back"}));
}

TEST_F(UiRaycast, RectMasksClipHits) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* viewport = MakeChild(&canvas->gameObject(), "Viewport", {100.f, 100.f, 300.f, 300.f});
  viewport->AddComponent<RectMask>();
  // Relative to the viewport this reaches 500 units below its bottom edge, so it covers canvas
  // heights -400 to 600. The mask leaves 100 to 400 of that, which is why height 50 is hit only
  // once the mask is disabled.
  AddImage(viewport, "Content", {0.f, -500.f, 300.f, 1000.f});
  Step();

  EXPECT_EQ(HitsAt({200.f, 200.f}), (std::vector<std::string>{"Content"}));
  EXPECT_TRUE(HitsAt({200.f, 50.f}).empty()) << "content below the viewport is hidden, so not hit";
  viewport->GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitsAt({200.f, 50.f}), (std::vector<std::string>{"Content"}));
}

TEST_F(UiRaycast, RotatedImagesAreHitOnTheirOwnShape) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* object = MakeChild(&canvas->gameObject(), "Diamond", {500.f, 500.f, 200.f, 200.f});
  // Moving the pivot to the middle centres the square on (500, 500), spanning 400 to 600. Turned
  // by 45 degrees, its tips lie about 141 from the centre: 140 straight up is inside, while 90
  // across plus 90 up makes 180 and is outside.
  object->transform().pivot = {0.5f, 0.5f};
  object->transform().localRotation = 45.f;
  object->AddComponent<Image>();
  Step();

  EXPECT_EQ(HitsAt({500.f, 640.f}), (std::vector<std::string>{"Diamond"})) << "a tip of the diamond";
  EXPECT_TRUE(HitsAt({590.f, 590.f}).empty()) << "inside the unrotated square, outside the diamond";
}

}  // namespace
}  // namespace engine
