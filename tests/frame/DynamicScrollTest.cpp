/*
 * Drives a DynamicScroll list of integers through simulated drags and frame steps, and checks
 * which records have a live view, where those views sit and whether they are reused. A scrolling
 * test builds a list under the fixture's canvas, sets its layout fields, passes SetScroll the
 * address of a vector and a template name, then steps frames. The fields go in before SetScroll,
 * because the build derives its counts and sizes from them. ExpectWindowCoversViewport compares
 * the list with slot rectangles the test computes itself, so a layout error cannot confirm itself.
 * The vector has to stay alive while its list is being stepped.
 */
#include "frame/DynamicScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::Vector2;

// Shows one number and counts what the list asks of it.
class NumberItem : public DynamicScrollItem<int> {
 public:
  // Passes the call on to the base class first: the tests read index and parentScroll from the
  // views, and this class never sets either itself. The counter then tells a view that was filled
  // once from one that was filled again for another record.
  void SetData(const int& newData, int index, DynamicScroll<int>* parentScroll) override {
    DynamicScrollItem<int>::SetData(newData, index, parentScroll);
    shown = newData;
    ++setDataCalls;
  }
  void Refresh() override { ++refreshes; }

  // Starts at a value Numbers() does not produce, so a view that was never given data fails the
  // comparison with its record.
  int shown = -1;
  int setDataCalls = 0;
  int refreshes = 0;
};

using NumberScroll = DynamicScroll<int>;

// Makes a named template that the list can build views from. The numbered flag decides whether the
// box carries a NumberItem: record templates need one, because the tests cast their views to that
// type, while the footer is a plain box without it.
void RegisterBox(const std::string& name, Vector2 size, bool numbered) {
  engine::Templates::Register(name, [size, numbered](engine::GameObject& root) {
    root.transform().sizeDelta = size;
    root.AddComponent<engine::Image>();
    if (numbered) root.AddComponent<NumberItem>();
  });
}

// Values start at 1000 so that a record never equals its own index: record 3 holds 1003, and a
// view that showed the index instead of the data would be caught.
std::vector<int> Numbers(int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(1000 + i);
  return numbers;
}

// Lists sit on a 1080 x 1920 canvas with their viewport's bottom-left corner at (140, 460); the
// viewport's centre is (140 + width / 2, 460 + height / 2).
class DynamicScrollTest : public engine::testing::EngineFixture {
 protected:
  // The base fixture is set up before any object is created, and both templates are registered
  // here because SetScroll refers to them by name.
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    RegisterBox("NumberItem", {600.f, 200.f}, true);
    RegisterBox("Footer", {600.f, 200.f}, false);
  }

  // Builds the hierarchy List > Viewport > Content and wires it up, but starts no scrolling; the
  // caller still sets the layout fields and calls SetScroll. With anchors and pivot all at zero,
  // anchoredPosition is the bottom-left corner itself, so the default view spans 140 to 940 across
  // and 460 to 1460 up, with its centre at (540, 960).
  NumberScroll* MakeList(Vector2 viewSize = {800.f, 1000.f}) {
    engine::GameObject* object = engine::GameObject::Create("List", canvas);
    engine::RectTransform& t = object->transform();
    t.anchorMin = t.anchorMax = t.pivot = {0.f, 0.f};
    t.anchoredPosition = {140.f, 460.f};
    t.sizeDelta = viewSize;
    object->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 1.f};
    NumberScroll* list = object->AddComponent<NumberScroll>();
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", object);
    viewport->transform().Stretch();
    engine::GameObject* content = engine::GameObject::Create("Content", viewport);
    list->SetViewport(&viewport->transform());
    list->SetContent(&content->transform());
    return list;
  }

  static Vector2 ViewCentre(const NumberScroll& list) {
    return list.viewport()->worldRect().center();
  }

  // Lists the record indices in the order the views are held, so comparing with Range() checks the
  // order of the views as well as which records are live.
  static std::vector<int> Window(const NumberScroll& list) {
    std::vector<int> indices;
    for (const auto& view : list.items) indices.push_back(view->index);
    return indices;
  }

  static std::vector<int> Range(int from, int to) {
    std::vector<int> indices;
    for (int i = from; i <= to; ++i) indices.push_back(i);
    return indices;
  }

  // Collects the view objects by address and without order. Two equal sets taken before and after
  // scrolling mean that the same objects are in use, whichever records they show by then.
  static std::set<engine::GameObject*> Views(const NumberScroll& list) {
    std::set<engine::GameObject*> views;
    for (const auto& view : list.items) views.insert(&view->gameObject());
    return views;
  }

  // The window holds consecutive records, each view shows its own record in its own slot, and
  // every record whose slot reaches into the viewport has a view. `slot` is the grid slot of a
  // record as the test lays it out, in canvas units from the content's top-left corner.
  template <typename Slot>
  void ExpectWindowCoversViewport(const NumberScroll& list, const std::vector<int>& data, Slot slot) {
    // An ASSERT in this helper leaves only the helper, not the calling test. It still guards the
    // front() and back() calls further down, which need at least one view.
    ASSERT_FALSE(list.items.empty());
    ASSERT_LE(static_cast<int>(list.items.size()), list.itemCountInContentRect);
    const engine::Rect content = list.content()->worldRect();
    const engine::Rect view = list.viewport()->worldRect();
    // Slots are measured from the content's top-left corner with y pointing up, so their y values
    // are negative and adding this corner turns them into world positions.
    const Vector2 corner{content.xMin(), content.yMax()};
    for (size_t i = 0; i < list.items.size(); ++i) {
      const auto& item = *list.items[i].get();
      ASSERT_EQ(item.index, list.items.front()->index + static_cast<int>(i)) << "a gap in the window";
      EXPECT_EQ(static_cast<const NumberItem&>(item).shown, data[static_cast<size_t>(item.index)]);
      const engine::Rect at = slot(item.index);
      const Vector2 expected = corner + at.center();
      // Centres are compared rather than edges, so a view scaled down about its centre still
      // matches its full-size slot, as the horizontal list needs.
      const Vector2 centre = item.transform().worldRect().center();
      EXPECT_NEAR(centre.x, expected.x, 0.01f) << "record " << item.index;
      EXPECT_NEAR(centre.y, expected.y, 0.01f) << "record " << item.index;
    }
    // Goes over the data rather than the views, since a record that lacks a view can only be
    // noticed from this side.
    for (int record = 0; record < static_cast<int>(data.size()); ++record) {
      engine::Rect at = slot(record);
      at.x += corner.x;
      at.y += corner.y;
      // The comparisons are strict, so a slot that merely touches the viewport's edge does not
      // need a view. With 200-unit records at the top of a 1000-unit view, record 5 starts exactly
      // at the lower edge and is not counted as visible.
      const bool inView = at.xMax() > view.xMin() && at.xMin() < view.xMax() && at.yMax() > view.yMin() &&
                          at.yMin() < view.yMax();
      if (!inView) continue;
      EXPECT_GE(record, list.items.front()->index) << "visible record without a view";
      EXPECT_LE(record, list.items.back()->index) << "visible record without a view";
    }
  }

  // A fast flick that moves the content by `distance` canvas units up (negative: down).
  void Flick(const NumberScroll& list, float distance) {
    // Splitting the distance evenly around the centre keeps both ends inside the viewport. For 800
    // units in the default list the pointer goes from y 560 to y 1360, within 460 to 1460.
    const Vector2 centre = ViewCentre(list);
    Drag({centre.x, centre.y - distance * 0.5f}, {centre.x, centre.y + distance * 0.5f}, 3);
  }

  engine::GameObject* canvas = nullptr;
};

// A one-column slot of 200 units with `padding` above the first record.
auto ColumnSlot(float padding = 0.f) {
  // The rectangle's y is its bottom edge, hence record + 1. Without padding record 0 spans -200 to
  // 0; with a padding of 400, record 1 has its bottom at -(400 + 400) = -800.
  return [padding](int record) {
    return engine::Rect{0.f, -(padding + 200.f * static_cast<float>(record + 1)), 600.f, 200.f};
  };
}

// Five records of 200 units fill the 1000-unit view, and seven views leave two to spare. The same
// seven objects must serve all hundred records, both while flicking to the end and after a jump
// straight back to the top.
TEST_F(DynamicScrollTest, HundredRecordsScrollThroughSevenRecycledViews) {
  NumberScroll* list = MakeList();
  list->contentCornerPos = ScrollContentPos::Up_Left;
  const std::vector<int> data = Numbers(100);
  list->SetScroll(&data, "NumberItem");
  Step();

  EXPECT_EQ(list->itemCountInContentRect, 7);
  EXPECT_EQ(Window(*list), Range(0, 6));
  EXPECT_FLOAT_EQ(list->content()->worldRect().height, 20000.f);
  ExpectWindowCoversViewport(*list, data, ColumnSlot());
  // Taken once the first window is complete; the object set and the child count are compared with
  // these after scrolling, so a view that was replaced or added would show up.
  const std::set<engine::GameObject*> built = Views(*list);
  const size_t children = list->content()->gameObject().childCount();

  // Flick toward the end until the list rests at its bottom, checking every frame on the way.
  for (int flick = 0; flick < 12 && list->verticalNormalizedPosition() > 0.f; ++flick) {
    Flick(*list, 800.f);
    for (int frame = 0; frame < 40; ++frame) {
      ExpectWindowCoversViewport(*list, data, ColumnSlot());
      Step();
    }
  }
  // The flick loop can end with the list still coasting, so it is left to come to rest before the
  // exact final window is checked. A vertical position of 0 is the bottom and 1 is the top.
  ASSERT_TRUE(StepUntil([&] { return list->velocity() == Vector2{}; }, 300));
  ASSERT_NEAR(list->verticalNormalizedPosition(), 0.f, 1e-4f);
  EXPECT_EQ(Window(*list), Range(93, 99));
  ExpectWindowCoversViewport(*list, data, ColumnSlot());
  EXPECT_EQ(Views(*list), built) << "scrolling must reuse the views it built";
  EXPECT_EQ(list->content()->gameObject().childCount(), children);

  list->SetVerticalNormalizedPosition(1.f);
  Step();
  EXPECT_EQ(Window(*list), Range(0, 6));
  ExpectWindowCoversViewport(*list, data, ColumnSlot());
  EXPECT_EQ(Views(*list), built);
}

// Three records need only three views, so nothing is left to recycle. The setDataCalls count
// proves it: dragging 300 units each way must leave it at the 1 from the build, while a view
// handed to another record would be filled again.
TEST_F(DynamicScrollTest, FewerRecordsThanViewsGetOneViewEachAndNeverRecycle) {
  NumberScroll* list = MakeList();
  const std::vector<int> data = Numbers(3);
  list->SetScroll(&data, "NumberItem");
  Step();
  EXPECT_EQ(Window(*list), Range(0, 2));
  std::vector<int> calls;
  for (const auto& view : list->items) calls.push_back(static_cast<NumberItem&>(*view.get()).setDataCalls);
  EXPECT_EQ(calls, std::vector<int>(3, 1));

  const Vector2 centre = ViewCentre(*list);
  Drag(centre, centre + Vector2{0.f, 300.f}, 10);
  Step(60);
  Drag(centre, centre - Vector2{0.f, 300.f}, 10);
  Step(60);
  EXPECT_EQ(Window(*list), Range(0, 2));
  for (const auto& view : list->items) EXPECT_EQ(static_cast<NumberItem&>(*view.get()).setDataCalls, 1);
}

// Three 600 x 200 records (600 x 600 of content) in an 800 x 1000 viewport.
TEST_F(DynamicScrollTest, ShortListsRestWhereTheCornerPositionPutsThem) {
  struct Case {
    ScrollContentPos pos;
    Vector2 topLeft;  // of the first record, in canvas units
  };
  // The expected corners follow from the view spanning 140 to 940 and 460 to 1460. Centred content
  // 600 wide and 600 high begins at 540 - 300 = 240 and has its top at 960 + 300 = 1260; at the
  // lower right it begins at 940 - 600 = 340 with its top at 460 + 600 = 1060.
  const Case cases[] = {
      {ScrollContentPos::Up_Left, {140.f, 1460.f}},
      {ScrollContentPos::Middle_Center, {240.f, 1260.f}},
      {ScrollContentPos::Down_Right, {340.f, 1060.f}},
      {ScrollContentPos::Up_Right, {340.f, 1460.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ScrollContentPosName(c.pos)));
    NumberScroll* list = MakeList();
    list->contentCornerPos = c.pos;
    const std::vector<int> data = Numbers(3);
    list->SetScroll(&data, "NumberItem");
    Step(30);  // the scroll view must not pull short content away from where it rests
    const engine::Rect first = list->items.front()->transform().worldRect();
    EXPECT_NEAR(first.xMin(), c.topLeft.x, 0.01f);
    EXPECT_NEAR(first.yMax(), c.topLeft.y, 0.01f);
    const engine::Rect last = list->items.back()->transform().worldRect();
    EXPECT_NEAR(last.yMin(), c.topLeft.y - 600.f, 0.01f);
    // The data vector lives for one pass of the loop and the list was given its address, so the
    // list is destroyed, and a frame stepped, before the pass ends.
    engine::Destroy(&list->gameObject());
    Step();
  }
}

// The footer takes the slot after the last record, here slot 10 behind records 0 to 9. It adds one
// slot to the content's height, 400 + 11 * 200 + 400 = 3000, and can be chosen by snapping like a
// record.
TEST_F(DynamicScrollTest, ExtraViewFollowsTheLastRecordAndIsSnappedTo) {
  NumberScroll* list = MakeList();
  list->snapItemToCenter = true;
  list->paddingByViewportSize = true;
  list->padding_top_ratio = list->padding_bottom_ratio = 0.5f;  // 400 units: any record can be centred
  const std::vector<int> data = Numbers(10);
  list->SetScroll(&data, "NumberItem", "Footer");
  ASSERT_TRUE(list->lastItemRT);
  EXPECT_EQ(list->lastItemRT->transform().anchoredPosition, list->ItemPosition(10));
  EXPECT_FLOAT_EQ(list->content()->worldRect().height, 400.f + 11 * 200.f + 400.f);

  list->MoveScrollByIndex(9, false);
  Step();
  // The footer is held in lastItemRT and not in items, so back() is still record 9.
  EXPECT_NEAR(list->items.back()->transform().worldRect().center().y, ViewCentre(*list).y, 0.01f);

  // A slow pull of 150 units leaves the footer 50 from the centre and record 9 150 away.
  const Vector2 centre = ViewCentre(*list);
  Drag(centre, centre + Vector2{0.f, 150.f}, 40);
  // readyToSnap going false marks the moment the target has been chosen; the 60 frames after it
  // give the movement time to finish.
  ASSERT_TRUE(StepUntil([&] { return !list->readyToSnap; }, 100));
  EXPECT_EQ(list->snapSelectItem, 10);
  Step(60);
  EXPECT_NEAR(list->lastItemRT->transform().worldRect().center().y, ViewCentre(*list).y, 0.01f);
}

TEST_F(DynamicScrollTest, AFastReleaseSnapsOnlyOnceBelowFourHundredUnitsPerSecond) {
  NumberScroll* list = MakeList();
  list->snapItemToCenter = true;
  list->paddingByViewportSize = true;
  list->padding_top_ratio = list->padding_bottom_ratio = 0.5f;
  const std::vector<int> data = Numbers(30);
  list->SetScroll(&data, "NumberItem");
  Step();

  Flick(*list, 300.f);
  ASSERT_TRUE(list->readyToSnap);
  ASSERT_GT(list->velocity().y, 1000.f);
  int coasting = 0;
  float before = 0.f;
  // The cap on the count turns a snap that never begins into a failed assertion below instead of
  // an endless loop.
  while (list->readyToSnap && coasting < 500) {
    EXPECT_GE(list->velocity().Length(), NumberScroll::kSnapSpeed) << "snap is still armed only while fast";
    before = list->velocity().y;
    ++coasting;
    Step();
  }
  ASSERT_FALSE(list->readyToSnap);
  EXPECT_GT(coasting, 20);
  // The last speed seen while the snap was still armed, decayed over one more 0.02 step, must
  // already be under the threshold. That rules out a snap that started one or more frames late.
  EXPECT_LT(before * std::pow(list->decelerationRate, 0.02f), NumberScroll::kSnapSpeed)
      << "snapped in the first frame below the threshold";

  // The chosen record was the nearest one when the snap began.
  const float viewY = ViewCentre(*list).y;
  const auto distance = [&](const auto& view) {
    return std::fabs(view->transform().worldRect().center().y - viewY);
  };
  // Falls back to the first view when no live view has the chosen index. The comparison below then
  // runs on that view and fails unless it happens to be the nearest.
  const auto* chosen = &list->items.front();
  for (const auto& view : list->items) {
    if (view->index == list->snapSelectItem) chosen = &view;
  }
  for (const auto& view : list->items) EXPECT_LE(distance(*chosen), distance(view) + 0.01f);

  Step(60);
  const int snapped = list->snapSelectItem;
  for (const auto& view : list->items) {
    if (view->index == snapped) {
      EXPECT_NEAR(view->transform().worldRect().center().y, viewY, 0.01f);
    }
  }
  const Vector2 rest = list->ContentPosition();
  Step(30);
  EXPECT_EQ(list->ContentPosition(), rest) << "stays snapped";
  ExpectWindowCoversViewport(*list, data, ColumnSlot(400.f));
}

// Indices 0 to 10 are accepted for ten records, 10 being the empty slot behind the last one. Its
// centre lies 10 * 200 + 100 = 2100 below the content's top, beyond the 2000 units of content.
TEST_F(DynamicScrollTest, MoveScrollByIndexCentresARecordOrThePlaceAfterTheLast) {
  NumberScroll* list = MakeList();
  list->contentCornerPos = ScrollContentPos::Up_Left;
  const std::vector<int> data = Numbers(10);
  list->SetScroll(&data, "NumberItem");
  Step();
  const engine::Rect content = list->content()->worldRect();

  // No extra view: the empty slot of record 10 lands on the viewport's centre.
  list->MoveScrollByIndex(10, false);
  EXPECT_EQ(list->snapSelectItem, 10);
  const float slotCentre = list->content()->worldRect().yMax() - (10 * 200.f + 100.f);
  EXPECT_NEAR(slotCentre, ViewCentre(*list).y, 0.01f);
  EXPECT_EQ(Window(*list), Range(3, 9));

  // No frame is stepped between these calls, so the comparison sees only what the rejected calls
  // do themselves: neither the position nor the selected index may change.
  const Vector2 held = list->ContentPosition();
  for (int outside : {11, -1}) {
    list->MoveScrollByIndex(outside, false);
    EXPECT_EQ(list->ContentPosition(), held);
    EXPECT_EQ(list->snapSelectItem, 10);
  }

  list->MoveScrollByIndex(7, false);  // record 7 centred puts the list at its bottom edge
  Step();
  list->MoveScrollByIndex(4, true);
  // The 500 is half the viewport's height, so the target is the content offset that brings record
  // 4 to the middle. Its slot covers 800 to 1000 below the content's top, which leaves the view
  // showing 400 to 1400.
  const float target = -500.f - list->ItemPosition(4).y;
  ASSERT_TRUE(StepUntil([&] { return std::fabs(list->ContentPosition().y - target) < 0.01f; }, 200));
  Step(20);
  EXPECT_NEAR(list->ContentPosition().y, target, 0.01f);
  EXPECT_EQ(list->snapSelectItem, 4);
  ExpectWindowCoversViewport(*list, data, ColumnSlot());
  EXPECT_FLOAT_EQ(list->content()->worldRect().height, content.height);

  list->Clear();
  list->MoveScrollByIndex(2, false);
  EXPECT_EQ(list->snapSelectItem, 4) << "no data, nothing to move to";
}

TEST_F(DynamicScrollTest, ItemsPerLineAreCountedFromTheViewport) {
  struct Case {
    float across, item, gap;
    int expected;
  };
  // The second and third cases differ only in the gap, 20 against 0, and that alone changes the
  // count from 2 to 3; the grid test below meets both results on a 980-wide viewport. In the last
  // case the line is narrower than one item and still holds 1.
  for (const Case& c : {Case{1000.f, 300.f, 20.f, 3}, Case{980.f, 300.f, 20.f, 2}, Case{980.f, 300.f, 0.f, 3},
                        Case{100.f, 300.f, 20.f, 1}}) {
    EXPECT_EQ(DynamicScrollLayout::AutoItemCount(c.across, c.item, c.gap), c.expected)
        << c.across << " / " << c.item << " + " << c.gap;
  }
}

// Thirty 300 x 200 records filling lines of three across a 980-wide viewport: 20 units of padding
// on each side, 10 between columns, 20 between lines.
TEST_F(DynamicScrollTest, GridFillsItsLinesAndRecyclesWholeLines) {
  RegisterBox("Cell", {300.f, 200.f}, true);
  NumberScroll* list = MakeList({980.f, 1000.f});
  list->contentCornerPos = ScrollContentPos::Up_Left;
  list->setAutoItemCount = true;
  list->fillItemSize = true;
  list->padding_left = list->padding_right = 20.f;
  list->spacing_X = 10.f;
  list->spacing_Y = 20.f;
  const std::vector<int> data = Numbers(30);
  list->SetScroll(&data, "Cell");
  Step();

  EXPECT_EQ(list->itemCountInLine, 3) << "the first count sees no line spacing yet";
  EXPECT_EQ(list->lineCount, 10);
  EXPECT_EQ(list->itemCountInContentRect, 21);
  // Filling shares out what remains after two column gaps and both side paddings: (980 - 60) / 3
  // is about 306.67, a little wider than the template's 300.
  const float width = (980.f - (2 * 10.f + 40.f)) / 3.f;
  EXPECT_FLOAT_EQ(list->itemSize.x, width);
  const auto slot = [width](int record) {
    const float column = static_cast<float>(record % 3), row = static_cast<float>(record / 3);
    return engine::Rect{20.f + column * (width + 10.f), -(row * 220.f + 200.f), width, 200.f};
  };
  EXPECT_EQ(Window(*list), Range(0, 20));
  ExpectWindowCoversViewport(*list, data, slot);

  for (int flick = 0; flick < 6; ++flick) {
    Flick(*list, 600.f);
    for (int frame = 0; frame < 30; ++frame) {
      ExpectWindowCoversViewport(*list, data, slot);
      Step();
    }
  }
  ASSERT_TRUE(StepUntil([&] { return list->velocity() == Vector2{}; }, 300));
  // The window starts at 9, a multiple of three, because whole lines are recycled: the last seven
  // of the ten lines hold records 9 to 29.
  EXPECT_EQ(Window(*list), Range(9, 29));
  ExpectWindowCoversViewport(*list, data, slot);

  // A rebuild counts with the line spacing the first build left behind.
  list->SetScroll(&data, "Cell");
  EXPECT_EQ(list->itemCountInLine, 2);
}

// Fifty 200 x 300 records in a row across a 1000 x 300 viewport, centred by half-viewport padding.
TEST_F(DynamicScrollTest, HorizontalListShrinksItemsAwayFromTheCentreAndRecycles) {
  RegisterBox("Tile", {200.f, 300.f}, true);
  NumberScroll* list = MakeList({1000.f, 300.f});
  list->scrollType = ScrollType::Horizontal;
  list->paddingByViewportSize = true;
  list->padding_left_ratio = list->padding_right_ratio = 0.5f;
  list->shrinkItemOutFocus = true;
  list->minShrinkSize = 0.5f;
  const std::vector<int> data = Numbers(50);
  list->SetScroll(&data, "Tile");
  Step();
  EXPECT_EQ(list->itemCountInContentRect, 7);
  // Half the 1000-unit viewport less half a 200-unit item gives 400, just enough to let the first
  // record reach the centre.
  EXPECT_FLOAT_EQ(list->resultPadding_Left, 400.f);

  list->MoveScrollByIndex(3, false);
  Step();
  // Returns -1 for a record without a live view, which none of the expected scales equals.
  const auto scaleOf = [&](int record) {
    for (const auto& view : list->items) {
      if (view->index == record) return view->transform().localScale.x;
    }
    return -1.f;
  };
  EXPECT_FLOAT_EQ(scaleOf(3), 1.f);
  // The scale falls from 1 at the centre to minShrinkSize at the edge: 200 / 500 = 0.4 of the way
  // takes 0.4 of the 0.5 range, leaving 0.8.
  EXPECT_FLOAT_EQ(scaleOf(2), 0.8f);  // 200 of the 500 half-width away
  EXPECT_FLOAT_EQ(scaleOf(4), 0.8f);
  EXPECT_FLOAT_EQ(scaleOf(6), 0.5f);  // 600 away: no smaller than the minimum

  const auto slot = [](int record) {
    return engine::Rect{400.f + 200.f * static_cast<float>(record), -300.f, 200.f, 300.f};
  };
  const Vector2 centre = ViewCentre(*list);
  for (int flick = 0; flick < 8; ++flick) {
    // The pointer moves from right to left, which pulls the content left and brings up later
    // records; the end of the row is horizontal position 1.
    Drag(centre + Vector2{300.f, 0.f}, centre - Vector2{300.f, 0.f}, 3);
    for (int frame = 0; frame < 30; ++frame) {
      ExpectWindowCoversViewport(*list, data, slot);
      Step();
    }
  }
  ASSERT_TRUE(StepUntil([&] { return list->velocity() == Vector2{}; }, 300));
  EXPECT_NEAR(list->horizontalNormalizedPosition(), 1.f, 1e-4f);
  EXPECT_EQ(list->items.back()->index, 49);
  ExpectWindowCoversViewport(*list, data, slot);
}

TEST_F(DynamicScrollTest, RefreshClearAndRebuildUseTheLiveViews) {
  NumberScroll* list = MakeList();
  list->contentCornerPos = ScrollContentPos::Up_Left;
  std::vector<int> data = Numbers(20);
  list->SetScroll(nullptr, "NumberItem");
  EXPECT_TRUE(list->items.empty());
  list->SetScroll(&data, "NumberItem");
  Step();

  // Only the live view of record 3 may count a refresh. Record 15 lies outside the window of 0 to
  // 6, so the call must leave all seven counters alone.
  list->RefreshItem(3);
  list->RefreshItem(15);  // not live: nothing to refresh
  std::vector<int> refreshes;
  for (const auto& view : list->items) refreshes.push_back(static_cast<NumberItem&>(*view.get()).refreshes);
  EXPECT_EQ(refreshes, (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
  list->gameObject().SetActive(false);
  list->gameObject().SetActive(true);
  for (const auto& view : list->items) EXPECT_GE(static_cast<NumberItem&>(*view.get()).refreshes, 1);

  EXPECT_EQ(list->GetScrollItemByIndex(0), list->items.front().get());
  EXPECT_EQ(list->GetScrollItemByIndex(6), list->items.back().get());
  EXPECT_EQ(list->GetScrollItemByIndex(7), nullptr);
  EXPECT_EQ(list->GetScrollItemByIndex(-1), nullptr);

  const std::set<engine::GameObject*> built = Views(*list);
  list->Clear();
  EXPECT_EQ(list->dataList, nullptr);
  EXPECT_TRUE(list->items.empty());
  // The old pointers can still be read after Clear because the views are switched off and kept in
  // the pool rather than destroyed.
  for (engine::GameObject* view : built) EXPECT_FALSE(view->activeSelf());
  EXPECT_EQ(ObjectGenerator::Instance()->unActiveObjectList["NumberItem"].Count(), 7);

  // The vector is shortened only after Clear has dropped the list's pointer to it, so no live view
  // refers to a removed record. The rebuild then needs five of the seven pooled views.
  data.resize(5);
  list->SetScroll(&data, "NumberItem");
  EXPECT_EQ(Window(*list), Range(0, 4));
  for (const auto& view : list->items) {
    EXPECT_TRUE(built.count(&view->gameObject())) << "a rebuild takes views from the pool";
    EXPECT_EQ(view->parentScroll, list);
  }
}

}  // namespace
}  // namespace emberglen
