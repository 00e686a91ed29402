/*
 * Sends presses, moves and lifts through the UI input fixture and checks which objects hear of
 * them, in what order and in which frame. Recorders on boxes write into one journal held by the
 * fixture, so the order across several objects can be compared as a single list. Buttons are used
 * where only the click or the pressed state matters. Input is given in canvas units, while event
 * positions are in screen units, so the tests convert with CanvasToScreen before comparing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// Writes every pointer event it gets into a shared journal as "tag:Event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // The journal is kept by reference and must outlive the events sent here.
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  // The click count becomes part of the entry, so a double click reads Click2.
  void OnPointerClick(PointerEventData& e) override { Note("Click" + std::to_string(e.clickCount)); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }

 private:
  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Also a drag handler, so a press on it can turn into a drag.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Recorder::Recorder;
  // Drag events are counted and not journalled, so the journal keeps just the entries of the base
  // recorder.
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& e) override { last = e.position; ++drags; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
  int begins = 0, drags = 0, ends = 0;
  Vector2 last;
};

class EventSystemTest : public UiInputFixture {
 protected:
  std::vector<std::string> journal;
};

TEST_F(EventSystemTest, TopmostGraphicTakesThePress) {
  GameObject* front = MakeCanvas("Front", 5);  // created first, yet on top by sorting order
  MakeBox(canvas, "Back", {0, 0, 500, 500})->AddComponent<Recorder>(journal, "back");
  MakeBox(canvas, "Later", {0, 0, 500, 500})->AddComponent<Recorder>(journal, "later");
  MakeBox(front, "Dialog", {300, 300, 200, 200})->AddComponent<Recorder>(journal, "dialog");

  Tap({100, 100}, 1);  // Back and Later overlap: the later sibling is drawn over, so it is hit
  Tap({400, 400}, 1);  // Dialog's canvas sorts above
  // Exit follows each click because a lifted finger no longer points at anything.
  EXPECT_EQ(journal, (std::vector<std::string>{"later:Enter", "later:Down", "later:Up", "later:Click1", "later:Exit",
                                               "dialog:Enter", "dialog:Down", "dialog:Up", "dialog:Click1",
                                               "dialog:Exit"}));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsTheTouchThrough) {
  MakeBox(canvas, "Under", {0, 0, 500, 500})->AddComponent<Recorder>(journal, "under");
  GameObject* overlay = MakeBox(canvas, "Overlay", {0, 0, 500, 500});
  overlay->AddComponent<Recorder>(journal, "overlay");
  auto* group = overlay->AddComponent<CanvasGroup>();

  Tap({250, 250}, 1);
  // The overlay still lies in front, but it no longer takes part in the hit test, so the second
  // tap reaches the box below.
  group->blocksRaycasts = false;
  Tap({250, 250}, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"overlay:Enter", "overlay:Down", "overlay:Up", "overlay:Click1",
                                               "overlay:Exit", "under:Enter", "under:Down", "under:Up",
                                               "under:Click1", "under:Exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterTheWholeChain) {
  GameObject* panel = MakeBox(canvas, "Panel", {0, 0, 800, 800});
  panel->AddComponent<Recorder>(journal, "panel");
  MakeBox(panel, "Label", {100, 100, 200, 200});  // hit, handles nothing
  GameObject* icon = MakeBox(panel, "Icon", {500, 100, 200, 200});
  icon->AddComponent<Recorder>(journal, "icon");

  // Lands on the label, which has no handler, so the press goes up to the panel.
  Press({200, 200}, 1);
  MoveTo({600, 200}, 1);  // onto a sibling: only the icon is entered, the panel is not left
  Release({600, 200}, 1);
  Step();
  // Up goes to the panel, which took the press, although the finger is over the icon by then. Exit
  // runs from the inside out, the icon before the panel.
  EXPECT_EQ(journal, (std::vector<std::string>{"panel:Enter", "panel:Down", "icon:Enter", "panel:Up", "icon:Exit",
                                               "panel:Exit"}))
      << "no click: released over another click handler";
}

TEST_F(EventSystemTest, HandlersRunDuringTheEventPumpBeforeUpdate) {
  struct Watcher : Behaviour {
    int updatedFrame = -1;
    void Update() override { updatedFrame = Time::frameCount(); }
  };
  auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
  auto* button = MakeBox(canvas, "Button", {0, 0, 300, 300})->AddComponent<Button>();
  int clickFrame = -1;
  // Starts as true so that the test also fails if no click arrives.
  bool updateRanFirst = true;
  button->onClick.AddListener([&] {
    clickFrame = Time::frameCount();
    // True only if Update has already run in the frame of the click.
    updateRanFirst = watcher->updatedFrame == clickFrame;
  });
  Step();
  Press({150, 150});
  Step();
  Release({150, 150});
  // The release is handled by the next step, which advances the frame count by one.
  const int releaseFrame = Time::frameCount() + 1;
  Step();
  EXPECT_EQ(clickFrame, releaseFrame);
  EXPECT_FALSE(updateRanFirst);

  // Between frames, as the desktop loop pumps while it waits: handled without a frame.
  clickFrame = -1;
  Press({150, 150});
  Release({150, 150});
  // No step has run since the last click, so its frame number would already match. That is why
  // clickFrame was reset first.
  backend().PumpEvents(0.0);
  EXPECT_EQ(clickFrame, Time::frameCount());
}

TEST_F(EventSystemTest, EveryFingerHasItsOwnPress) {
  auto* left = MakeBox(canvas, "Left", {0, 0, 400, 400})->AddComponent<Button>();
  auto* right = MakeBox(canvas, "Right", {600, 0, 400, 400})->AddComponent<Button>();
  int leftClicks = 0, rightClicks = 0;
  left->onClick.AddListener([&] { ++leftClicks; });
  right->onClick.AddListener([&] { ++rightClicks; });

  Press({200, 200}, 1);
  Press({800, 200}, 2);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].position, CanvasToScreen({200, 200}));
  EXPECT_EQ(Input::touches()[1].position, CanvasToScreen({800, 200}));
  EXPECT_TRUE(left->IsPressed());
  EXPECT_TRUE(right->IsPressed());
  // Each pointer id keeps its own pressed object, so the second press does not replace the first.
  EXPECT_EQ(events().pointer(1)->pointerPress.get(), &left->gameObject());
  EXPECT_EQ(events().pointer(2)->pointerPress.get(), &right->gameObject());

  // The finger that came down last goes up first, so presses have to be matched by id and not by
  // order.
  Release({800, 200}, 2);
  Step();
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(leftClicks, 0) << "the other finger is still down";
  EXPECT_TRUE(left->IsPressed());
  Release({200, 200}, 1);
  Step();
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, MovingPastTheThresholdTurnsAPressIntoADrag) {
  auto* target = MakeBox(canvas, "Target", {0, 0, 1080, 1000})->AddComponent<DragRecorder>(journal, "t");
  Press({500, 500});
  // 6 canvas units are 3 px, so one unit is half a pixel at this screen size.
  MoveTo({506, 500});  // 3 px: still a press
  EXPECT_EQ(target->begins, 0);
  Release({506, 500});
  Step();
  EXPECT_EQ(journal.back(), "t:Click1");

  journal.clear();
  Press({500, 500});
  // 40 units are 20 px, past the threshold. This move begins the drag and also counts as its first
  // OnDrag.
  MoveTo({540, 500});
  MoveTo({600, 520});
  Release({620, 520});  // the lift point is the drag's last position
  Step();
  EXPECT_EQ(target->begins, 1);
  // Two moves and the lift, which reports its own position before the drag ends.
  EXPECT_EQ(target->drags, 3);
  EXPECT_EQ(target->ends, 1);
  EXPECT_EQ(target->last, CanvasToScreen({620, 520}));
  // A press that became a drag gives no click, even though it was lifted over the same object.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:Click1"), 0);
}

TEST_F(EventSystemTest, QuickSecondTapCountsAsDoubleClick) {
  MakeBox(canvas, "Target", {0, 0, 500, 500})->AddComponent<Recorder>(journal, "t");
  Tap({100, 100});
  Tap({100, 100});
  // Long enough for the double-click window to pass, so the third tap counts from 1 again.
  Step(20);
  Tap({100, 100});
  std::vector<std::string> clicks;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(clicks),
               [](const std::string& s) { return s.starts_with("t:Click"); });
  EXPECT_EQ(clicks, (std::vector<std::string>{"t:Click1", "t:Click2", "t:Click1"}));
}

TEST_F(EventSystemTest, DisablingDropsPressesAndIgnoresInputUntilEnabled) {
  auto* button = MakeBox(canvas, "Button", {0, 0, 500, 500})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Press({100, 100});
  Step();
  // Disabled in the middle of a press: the button must let go at once, without a step.
  events().SetEnabled(false);
  EXPECT_FALSE(button->IsPressed());
  // This lift belongs to the dropped press, and the tap after it falls in the disabled time.
  // Neither may click, nor be made up for after enabling.
  Release({100, 100});
  Tap({100, 100});
  EXPECT_EQ(clicks, 0);
  events().SetEnabled(true);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReportsWhetherAPointerIsOverTheUi) {
  MakeBox(canvas, "Button", {0, 0, 500, 500})->AddComponent<Button>();
  bool overAtUpdate = false;
  struct Probe : Behaviour {
    std::function<void()> onUpdate;
    void Update() override { onUpdate(); }
  };
  // Set before the first step, because Update calls onUpdate without checking whether it is empty.
  GameObject::Create("Probe")->AddComponent<Probe>()->onUpdate = [&] {
    // Asked from inside Update, where game code would ask, so the answer must already reflect this
    // frame's input.
    overAtUpdate = EventSystem::Current()->IsPointerOverGameObject(3);
  };
  Press({100, 100}, 3);
  Step();
  EXPECT_TRUE(overAtUpdate);
  Release({100, 100}, 3);
  Step();
  EXPECT_TRUE(overAtUpdate) << "the frame of the lift still knows";
  Step();
  EXPECT_FALSE(overAtUpdate);
  // A point outside the button, where the same pointer must not be reported as over the UI.
  Tap({800, 1500}, 3);
  EXPECT_FALSE(events().IsPointerOverGameObject(3));

  MoveTo({100, 100}, 0);  // the mouse hovers without a press
  Step();
  EXPECT_TRUE(events().IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExits) {
  MakeBox(canvas, "Target", {0, 0, 500, 500})->AddComponent<Recorder>(journal, "t");
  MoveTo({100, 100});
  // Still inside the box, so it must not cause a second Enter.
  MoveTo({200, 200});
  MoveTo({900, 900});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"t:Enter", "t:Exit"}));
}

TEST_F(EventSystemTest, DestroyingThePressedObjectLeavesNoDanglingTarget) {
  GameObject* box = MakeBox(canvas, "Box", {0, 0, 500, 500});
  box->AddComponent<Recorder>(journal, "t");
  Press({100, 100}, 1);
  Step();
  Destroy(box);
  // Runs the frame that removes the box, so the lift below finds the pressed object gone.
  Step();
  Release({100, 100}, 1);
  Step();
  // The journal ends with Down: the destroyed object gets no Up, Click or Exit.
  EXPECT_EQ(journal, (std::vector<std::string>{"t:Enter", "t:Down"}));
  // The pointer's reference to the pressed object reads as null after the removal instead of
  // keeping the old address.
  EXPECT_EQ(events().pointer(1)->pointerPress.get(), nullptr);
}

}  // namespace
}  // namespace engine
