/*
 * Checks what the UI system draws, in which order, with what opacity, clip and geometry. Two kinds
 * of evidence are used: probes note their draws in a shared journal while the engine runs a frame,
 * and a recording renderer captures the calls of an extra render made outside that frame. Tests
 * that use the recorder step first, so that layout is up to date before they look at vertices or
 * clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using namespace engine::testing;

class UiSystemDraw : public EngineFixture {
 protected:
  // The probe is given a pointer to the fixture's journal, so probes from different canvases write
  // into one list and their relative order can be compared.
  Probe* AddProbe(GameObject* parent, const std::string& name, Rect r = {0.f, 0.f, 100.f, 100.f}) {
    return MakeChild(parent, name, r)->AddComponent<Probe>(&journal);
  }
  // One frame through the engine, then the journal of that frame's draws.
  std::vector<std::string> DrawnNames() {
    journal.clear();
    Step();
    return journal;
  }
  // Clearing first limits the recorder to this one pass, so its calls can be indexed from zero.
  RecordingRenderer& RenderOnce() {
    recorder.Clear();
    engine().GetSystem<UiSystem>()->Render(recorder);
    return recorder;
  }

  std::vector<std::string> journal;
  RecordingRenderer recorder;
};

TEST_F(UiSystemDraw, LayersGoBySortingOrderAndSiblingsDrawInHierarchyOrder) {
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  GameObject* panel = MakeChild(&bottom->gameObject(), "Panel", {0.f, 0.f, 500.f, 500.f});
  panel->AddComponent<Probe>(&journal);
  AddProbe(panel, "PanelA");
  AddProbe(panel, "PanelB");
  Canvas* popup = MakeCanvas("Popup", 10, &bottom->gameObject());
  popup->overrideSorting = true;
  AddProbe(&popup->gameObject(), "PopupItem");
  // Without overrideSorting the 99 has no effect: Inline draws at its place among its siblings,
  // while Popup leaves the tree order and comes last with 10.
  Canvas* inline_ = MakeCanvas("Inline", 99, &bottom->gameObject());
  AddProbe(&inline_->gameObject(), "InlineItem");
  AddProbe(&bottom->gameObject(), "BottomLast");
  AddProbe(&top->gameObject(), "TopItem");

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "PanelA", "PanelB", "InlineItem", "BottomLast",
                                                    "TopItem", "PopupItem"}));

  // Three changes at once: PanelB moves ahead of PanelA, Top at -1 now draws before Bottom at 0,
  // and Popup falls back to its sibling place between Panel and Inline.
  panel->GetChild(1)->SetAsFirstSibling();
  top->sortingOrder = -1;
  popup->overrideSorting = false;
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"TopItem", "Panel", "PanelB", "PanelA", "PopupItem",
                                                    "InlineItem", "BottomLast"}));
}

TEST_F(UiSystemDraw, EqualSortingOrdersKeepCanvasEnablingOrder) {
  Canvas* first = MakeCanvas("First", 3);
  Canvas* second = MakeCanvas("Second", 3);
  // The second canvas gets its probe first, so the expected result can only follow the order of
  // the canvases, not that of the probes.
  AddProbe(&second->gameObject(), "InSecond");
  AddProbe(&first->gameObject(), "InFirst");
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"InFirst", "InSecond"}));
}

TEST_F(UiSystemDraw, InactiveObjectsDisabledGraphicsAndDisabledCanvasesAreSkipped) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* hidden = MakeChild(&canvas->gameObject(), "Hidden", {0.f, 0.f, 10.f, 10.f});
  AddProbe(hidden, "UnderHidden");
  Probe* off = AddProbe(&canvas->gameObject(), "Off");
  Canvas* nested = MakeCanvas("Nested", 0, &canvas->gameObject());
  AddProbe(&nested->gameObject(), "UnderNested");
  AddProbe(&canvas->gameObject(), "Shown");
  hidden->SetActive(false);
  off->SetEnabled(false);
  nested->SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Shown"}));

  // Changes made while a subtree was hidden show once it is active again.
  AddProbe(hidden, "AddedWhileHidden");
  hidden->SetActive(true);
  off->SetEnabled(true);
  nested->SetEnabled(true);
  EXPECT_EQ(DrawnNames(),
            (std::vector<std::string>{"UnderHidden", "AddedWhileHidden", "Off", "UnderNested", "Shown"}));

  // Destruction is given a frame to take effect before the next draws are recorded.
  Destroy(hidden);
  Step();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Off", "UnderNested", "Shown"}));
  Destroy(&canvas->gameObject());
  Step();
  EXPECT_TRUE(DrawnNames().empty());
}

// Deep sits under both groups and gets 0.5 x 0.4 = 0.2; Shallow sits under the outer one alone and
// keeps 0.5.
TEST_F(UiSystemDraw, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* outer = MakeChild(&canvas->gameObject(), "Outer", {0.f, 0.f, 500.f, 500.f});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = MakeChild(outer, "Inner", {0.f, 0.f, 200.f, 200.f});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  Probe* deep = AddProbe(inner, "Deep");
  Probe* shallow = AddProbe(outer, "Shallow");
  Step();
  EXPECT_FLOAT_EQ(deep->lastAlpha, 0.2f);
  EXPECT_FLOAT_EQ(shallow->lastAlpha, 0.5f);

  innerGroup->ignoreParentGroups = true;
  Step();
  EXPECT_FLOAT_EQ(deep->lastAlpha, 0.4f);

  // A disabled group loses its ignoreParentGroups flag along with its alpha, so the outer 0.5
  // applies again.
  innerGroup->SetEnabled(false);
  Step();
  EXPECT_FLOAT_EQ(deep->lastAlpha, 0.5f);

  outer->GetComponent<CanvasGroup>()->alpha = 0.f;
  // The count is taken before the step because lastAlpha would keep its old value if no draw
  // happened; only an unchanged count proves the skip.
  const int drawsBefore = deep->draws;
  Step();
  EXPECT_EQ(deep->draws, drawsBefore) << "fully faded graphics cost nothing";
}

// The images are drawn in hierarchy order, so the three calls are the one under both masks, the
// one under the outer mask and the one under none.
TEST_F(UiSystemDraw, RectMasksIntersectAndClipInOutputPixels) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* viewport = MakeChild(&canvas->gameObject(), "Viewport", {100.f, 200.f, 400.f, 600.f});
  viewport->AddComponent<RectMask>();
  GameObject* inner = MakeChild(viewport, "Inner", {200.f, -100.f, 400.f, 400.f});
  inner->AddComponent<RectMask>();
  MakeChild(inner, "Clipped", {0.f, 150.f, 50.f, 50.f})->AddComponent<Image>();
  MakeChild(viewport, "ViewportOnly", {0.f, 0.f, 50.f, 50.f})->AddComponent<Image>();
  MakeChild(&canvas->gameObject(), "Free", {0.f, 0.f, 50.f, 50.f})->AddComponent<Image>();
  Step();

  RenderOnce();
  ASSERT_EQ(recorder.calls.size(), 3u);
  // Inner spans canvas x 300..700, y 100..500; the viewport keeps x 300..500, y 200..500.
  const Rect both{300.f * kScale, kScreenHeight - 500.f * kScale, 200.f * kScale, 300.f * kScale};
  // Canvas heights grow upwards and pixel rows downwards, so the top edge is subtracted from the
  // screen height. With half a pixel per unit on 960 rows, the viewport's top at 800 becomes row
  // 560, giving a clip of (50, 560, 200, 300).
  const Rect viewportOnly{100.f * kScale, kScreenHeight - 800.f * kScale, 400.f * kScale, 600.f * kScale};
  EXPECT_EQ(recorder.calls[0].clip, both);
  EXPECT_EQ(recorder.calls[1].clip, viewportOnly);
  EXPECT_EQ(recorder.calls[2].clip, std::nullopt);
  EXPECT_EQ(recorder.clip, std::nullopt) << "the frame ends without a clip";
}

TEST_F(UiSystemDraw, RotatedAndScaledImagesDrawThroughTheWorldMatrix) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* holder = MakeChild(&canvas->gameObject(), "Holder", {500.f, 500.f, 0.f, 0.f});
  // The turn and the scale are on the parent, so the image's corners come out right only if they
  // pass through the whole chain of transforms.
  holder->transform().localRotation = 90.f;
  holder->transform().localScale = {2.f, 2.f};
  GameObject* object = MakeChild(holder, "Image", {0.f, 0.f, 100.f, 50.f});
  object->AddComponent<Image>()->color = Color::Hex(0xFF8000);
  Step();

  RenderOnce();
  ASSERT_EQ(recorder.calls.size(), 1u);
  const auto& v = recorder.calls[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Local (x, y) lands at (500 - 2y, 500 + 2x) once turned a quarter and doubled; a quad starts
  // at its local top-left corner (0, 50).
  const Vector2 expected[4] = {{400.f, 500.f}, {400.f, 700.f}, {500.f, 700.f}, {500.f, 500.f}};
  // Vertices are compared in order, not as a set: from the local top-left corner to top-right,
  // bottom-right and bottom-left. The first one, (0, 50), gives (500 - 100, 500) = (400, 500).
  for (int i = 0; i < 4; ++i) {
    const Vector2 c = PixelToCanvas(v[static_cast<size_t>(i)].position);
    EXPECT_NEAR(c.x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(c.y, expected[i].y, 1e-3f) << i;
  }
  EXPECT_EQ(v[0].color, Color::Hex(0xFF8000));
  // This count comes from the engine's own frame in Step, not from the recorder: one quad is two
  // triangles.
  EXPECT_EQ(backend().headlessRenderer().trianglesLastFrame(), 2u);
}

// The canvas keeps its 1080 width and grows in height. On 540 x 1200 the scale is 540 / 1080 =
// 0.5, so the height is 1200 / 0.5 = 2400. Fitting by height would give 0.625 and a canvas only
// 864 wide.
TEST_F(UiSystemDraw, RootCanvasFollowsTheScreenSize) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* corner = MakeChild(&canvas->gameObject(), "Corner", {0.f, 0.f, 10.f, 10.f});
  // Pinned to the canvas's top-right corner with no offset, the object's position shows whether
  // children follow the new size.
  corner->transform().anchorMin = corner->transform().anchorMax = {1.f, 1.f};
  corner->transform().anchoredPosition = {};
  backend().SetScreenSize({1080.f, 1920.f});
  Step();
  EXPECT_EQ(canvas->transform().size(), (Vector2{1080.f, 1920.f}));
  backend().SetScreenSize({540.f, 1200.f});
  Step();
  EXPECT_EQ(canvas->transform().size(), (Vector2{1080.f, 2400.f}));
  EXPECT_EQ(corner->transform().worldPosition(), (Vector2{1080.f, 2400.f}));
}

}  // namespace
}  // namespace engine
