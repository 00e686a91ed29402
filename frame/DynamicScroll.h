#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "frame/DynamicScrollItem.h"
#include "frame/DynamicScrollLayout.h"
#include "frame/ObjectGenerator.h"
#include "frame/ScrollContentPos.h"
#include "frame/ScrollType.h"

namespace emberglen {

// A scroll view over a list of records laid out in a grid of lines. The content is sized to the
// whole grid, but only a screenful plus two lines of item views exist; a view that leaves one end
// is moved to the other and shown the next record. Optionally items shrink away from the centre
// and the nearest one snaps to the centre once a drag has slowed down.
//
// Positions of items and of the content are in content units from the content's top-left corner,
// x to the right and y downward as negative numbers; the content's own position is that corner's
// offset from the viewport's top-left corner.
template <typename T>
class DynamicScroll : public engine::ScrollRect {
 public:
  using Item = DynamicScrollItem<T>;

  // Below this speed (content units per second) a released list snaps.
  static constexpr float kSnapSpeed = 400.f;

  ScrollType scrollType = ScrollType::Vertical;
  ScrollContentPos contentCornerPos = ScrollContentPos::Middle_Center;
  // Counts the items per line from the viewport; otherwise itemCountInLine is used as set.
  bool setAutoItemCount = false;
  int itemCountInLine = 1;
  bool spacingByViewportSize_X = false;
  float spacingRatio_X = 0.f;
  float spacing_X = 0.f;
  bool spacingByViewportSize_Y = false;
  float spacingRatio_Y = 0.f;
  float spacing_Y = 0.f;
  bool paddingByViewportSize = false;
  float padding_top = 0.f;
  float padding_bottom = 0.f;
  float padding_left = 0.f;
  float padding_right = 0.f;
  float padding_top_ratio = 0.f;
  float padding_bottom_ratio = 0.f;
  float padding_left_ratio = 0.f;
  float padding_right_ratio = 0.f;
  // Stretches items across the line to fill it.
  bool fillItemSize = false;
  bool shrinkItemOutFocus = false;
  float minShrinkSize = 1.f;
  bool snapItemToCenter = false;

  // Owned by the caller; must outlive the list or be cleared first.
  const std::vector<T>* dataList = nullptr;
  // The live views in record order: a window onto the records.
  std::vector<engine::Ref<Item>> items;
  // The extra view after the last record, such as a footer.
  engine::Ref<engine::GameObject> lastItemRT;
  engine::Vector2 itemSize;
  int lineCount = 0;
  int itemCountInContentRect = 0;
  float resultSpacing_X = 0.f;
  float resultSpacing_Y = 0.f;
  float resultPadding_Top = 0.f;
  float resultPadding_Bottom = 0.f;
  float resultPadding_Left = 0.f;
  float resultPadding_Right = 0.f;
  // The normalised position along the scroll direction at the last frame.
  float preScrollValue = -0.1f;
  bool readyToSnap = false;
  // The record last snapped or moved to.
  int snapSelectItem = 0;

  // Builds the list for `newDataList` with views from the pool made from the template
  // `itemTemplate`, plus one view of `lastItem` after the last record when a name is given.
  void SetScroll(const std::vector<T>* newDataList, std::string_view itemTemplate, std::string_view lastItem = {}) {
    if (!newDataList || !content()) return;
    ObjectGenerator* pool = ObjectGenerator::Instance();
    if (engine::GameObject* extra = lastItemRT.get()) pool->UnActiveObject(extra);
    lastItemRT = {};
    itemSize = TemplateSize(itemTemplate);
    const engine::Vector2 templateSize = itemSize;
    dataList = newDataList;
    const int count = RecordCount() + (lastItem.empty() ? 0 : 1);
    const bool across = IsHorizontal();
    horizontal = across;
    vertical = !across;
    const engine::Vector2 view = ViewSize();

    if (setAutoItemCount) {
      itemCountInLine = DynamicScrollLayout::AutoItemCount(across ? view.y : view.x,
                                                           across ? templateSize.y : templateSize.x,
                                                           across ? resultSpacing_X : resultSpacing_Y);
    }
    itemCountInLine = std::max(1, itemCountInLine);
    lineCount = DynamicScrollLayout::LineCount(count, itemCountInLine);
    const float along = across ? templateSize.x : templateSize.y;
    const int fitting = along > 0.f ? static_cast<int>(std::floor((across ? view.x : view.y) / along)) : 0;
    itemCountInContentRect = itemCountInLine * (fitting + 2);

    if (paddingByViewportSize) {
      resultPadding_Top = std::max(0.f, view.y * padding_top_ratio - templateSize.y * 0.5f);
      resultPadding_Bottom = std::max(0.f, view.y * padding_bottom_ratio - templateSize.y * 0.5f);
      resultPadding_Left = std::max(0.f, view.x * padding_left_ratio - templateSize.x * 0.5f);
      resultPadding_Right = std::max(0.f, view.x * padding_right_ratio - templateSize.x * 0.5f);
    } else {
      resultPadding_Top = padding_top;
      resultPadding_Bottom = padding_bottom;
      resultPadding_Left = padding_left;
      resultPadding_Right = padding_right;
    }
    resultSpacing_X = spacingByViewportSize_X ? view.x * spacingRatio_X - templateSize.x : spacing_X;
    resultSpacing_Y = spacingByViewportSize_Y ? view.y * spacingRatio_Y - templateSize.y : spacing_Y;

    const float gaps = static_cast<float>(itemCountInLine - 1);
    const float perLine = static_cast<float>(itemCountInLine);
    if (across) {
      const float height =
          (view.y - (resultSpacing_Y * gaps + resultPadding_Top + resultPadding_Bottom)) / perLine;
      itemSize.y = fillItemSize ? height : std::min(height, templateSize.y);
    } else {
      const float width = (view.x - (resultSpacing_X * gaps + resultPadding_Left + resultPadding_Right)) / perLine;
      itemSize.x = fillItemSize ? width : std::min(width, templateSize.x);
    }

    LayoutContent();
    preScrollValue = -0.1f;
    CreateViews(*pool, itemTemplate, lastItem);
    OnListStart(true);
    OnListEnd(true);
    ShrinkItems();
    SnapTest();
  }

  // Drops the records and gives every view back to the pool.
  void Clear() {
    dataList = nullptr;
    ObjectGenerator* pool = ObjectGenerator::Instance();
    ReturnViews(*pool);
    if (engine::GameObject* extra = lastItemRT.get()) pool->UnActiveObject(extra);
    lastItemRT = {};
  }

  void RefreshAllItem() {
    for (const engine::Ref<Item>& view : items) {
      if (Item* item = view.get()) item->Refresh();
    }
  }

  // Refreshes the live view of record `index`, if there is one.
  void RefreshItem(int index) {
    for (const engine::Ref<Item>& view : items) {
      Item* item = view.get();
      if (item && item->index == index) {
        item->Refresh();
        return;
      }
    }
  }

  // Centres record `index`; the record count stands for the place after the last record.
  void MoveScrollByIndex(int index, bool isAnimation) {
    if (!dataList || index < 0 || index > RecordCount()) return;
    const engine::Vector2 view = ViewSize();
    const engine::Vector2 current = ContentPosition();
    const engine::Vector2 item = ItemPosition(index);
    const engine::Vector2 target = IsHorizontal() ? engine::Vector2{view.x * 0.5f - item.x, current.y}
                                                  : engine::Vector2{current.x, -view.y * 0.5f - item.y};
    StopMovement();
    if (isAnimation) {
      StopSnapMotion();
      snapMotion_ = StartCoroutine(SnapMotion(target));
    } else {
      SetContentPosition(target);
    }
    OnListStart(true);
    OnListEnd(true);
    ShrinkItems();
    snapSelectItem = index;
  }

  // The view at `index` of the window `items` (not a record index), or nullptr.
  Item* GetScrollItemByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)].get();
  }

  // Centres the view nearest to the centre, the extra view included.
  virtual void SnapItem() {
    const engine::Vector2 view = ViewSize();
    const engine::Vector2 current = ContentPosition();
    const bool across = IsHorizontal();
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    // Measured along the scroll direction only: in a grid, a column's sideways offset must not make
    // a farther line win.
    const auto consider = [&](engine::Vector2 position, int index) {
      const float distance = across ? std::fabs(view.x * 0.5f - position.x - current.x)
                                    : std::fabs(-position.y - view.y * 0.5f - current.y);
      if (distance < best) {
        best = distance;
        nearest = index;
      }
    };
    for (const engine::Ref<Item>& live : items) {
      if (Item* item = live.get()) consider(item->transform().anchoredPosition, item->index);
    }
    if (engine::GameObject* extra = lastItemRT.get()) consider(extra->transform().anchoredPosition, RecordCount());
    if (nearest < 0) return;
    snapSelectItem = nearest;
    MoveScrollByIndex(nearest, true);
    readyToSnap = false;
  }

  // Recycles views from the end to the start until the window reaches the visible area.
  void OnListStart(bool doForce) {
    if (items.empty() || RecordCount() == 0 || (!doForce && AtAnEnd())) return;
    const engine::Vector2 centre = VisibleCentre();
    for (;;) {
      Item* first = items.front().get();
      Item* last = items.back().get();
      if (!first || !last || IsVisible(last->index, centre) || first->index <= 0) return;
      Show(*last, first->index - 1);
      std::rotate(items.begin(), items.end() - 1, items.end());
    }
  }

  // Recycles views from the start to the end until the window reaches the visible area.
  void OnListEnd(bool doForce) {
    if (items.empty() || RecordCount() == 0 || (!doForce && AtAnEnd())) return;
    const engine::Vector2 centre = VisibleCentre();
    for (;;) {
      Item* first = items.front().get();
      Item* last = items.back().get();
      if (!first || !last || IsVisible(first->index, centre) || last->index >= RecordCount() - 1) return;
      Show(*first, last->index + 1);
      std::rotate(items.begin(), items.begin() + 1, items.end());
    }
  }

  // The centre of the view for `index`.
  engine::Vector2 ItemPosition(int index) const {
    return DynamicScrollLayout::ItemPosition(index, scrollType, itemCountInLine, itemSize,
                                             {resultSpacing_X, resultSpacing_Y}, resultPadding_Left,
                                             resultPadding_Top);
  }

  // The content's top-left corner from the viewport's top-left corner, y up.
  engine::Vector2 ContentPosition() const {
    const engine::RectTransform* panel = content();
    if (!panel) return {};
    const engine::Rect view = ViewRect().rect();
    const engine::Rect own = panel->rect();
    const engine::Affine2 local = panel->localMatrix();
    return {local.tx + own.xMin() - view.xMin(), local.ty + own.yMax() - view.yMax()};
  }

  void SetContentPosition(engine::Vector2 position) {
    if (engine::RectTransform* panel = content()) panel->anchoredPosition += position - ContentPosition();
  }

  engine::Vector2 ViewSize() const { return ViewRect().rect().size(); }

  void OnBeginDrag(engine::PointerEventData& eventData) override {
    ScrollRect::OnBeginDrag(eventData);
    StopSnapMotion();
    if (snapItemToCenter) readyToSnap = false;
  }

  void OnEndDrag(engine::PointerEventData& eventData) override {
    ScrollRect::OnEndDrag(eventData);
    if (snapItemToCenter) readyToSnap = true;
  }

 protected:
  void OnEnable() override {
    ScrollRect::OnEnable();
    RefreshAllItem();
  }

  // After the scroll view has moved the content, so views are in place before drawing.
  void LateUpdate() override {
    ScrollRect::LateUpdate();
    if (!dataList) return;
    ShrinkItems();
    const float value = ScrollValue();
    const bool towardEnd = IsHorizontal() ? value > preScrollValue : value < preScrollValue;
    if (value != preScrollValue) {
      if (towardEnd) {
        OnListEnd(false);
      } else {
        OnListStart(false);
      }
    }
    preScrollValue = value;
    SnapTest();
  }

 private:
  bool IsHorizontal() const { return scrollType == ScrollType::Horizontal; }
  int RecordCount() const { return dataList ? static_cast<int>(dataList->size()) : 0; }

  engine::RectTransform& ViewRect() const { return viewport() ? *viewport() : transform(); }

  float ScrollValue() { return IsHorizontal() ? horizontalNormalizedPosition() : verticalNormalizedPosition(); }

  // Past either end the window already holds the end records; recycling would only churn.
  bool AtAnEnd() const {
    const Item* first = items.front().get();
    const Item* last = items.back().get();
    return (first && first->index == 0 && preScrollValue < 0.f) ||
           (last && last->index == RecordCount() - 1 && preScrollValue > 1.f);
  }

  // The viewport's centre in content units.
  engine::Vector2 VisibleCentre() const {
    const engine::Vector2 view = ViewSize();
    const engine::Vector2 current = ContentPosition();
    return {view.x * 0.5f - current.x, -view.y * 0.5f - current.y};
  }

  bool IsVisible(int index, engine::Vector2 centre) const {
    return DynamicScrollLayout::Overlaps(centre, ViewSize(), ItemPosition(index), itemSize);
  }

  void ShrinkItems() {
    if (!shrinkItemOutFocus || ScrollValue() == preScrollValue) return;
    const bool across = IsHorizontal();
    const engine::Vector2 centre = VisibleCentre();
    const float half = (across ? ViewSize().x : ViewSize().y) * 0.5f;
    const auto shrink = [&](engine::RectTransform& view) {
      const float coordinate = across ? view.anchoredPosition.x : view.anchoredPosition.y;
      const float scale =
          DynamicScrollLayout::ShrinkScale(coordinate, across ? centre.x : centre.y, half, minShrinkSize);
      view.localScale = {scale, scale};
    };
    for (const engine::Ref<Item>& live : items) {
      if (Item* item = live.get()) shrink(item->transform());
    }
    if (engine::GameObject* extra = lastItemRT.get()) shrink(extra->transform());
  }

  void SnapTest() {
    if (snapItemToCenter && readyToSnap && velocity().Length() < kSnapSpeed) SnapItem();
  }

  // Sizes the content to the whole grid and places it by the corner position; the content is
  // stretched over the viewport with its edges moved by the slack.
  void LayoutContent() {
    engine::RectTransform& panel = *content();
    const int lines = std::max(0, lineCount - 1);
    const float perLine = static_cast<float>(itemCountInLine);
    const float gaps = static_cast<float>(itemCountInLine - 1);
    engine::Vector2 extent;
    if (IsHorizontal()) {
      extent.x = itemSize.x * static_cast<float>(lineCount) + resultSpacing_X * static_cast<float>(lines) +
                 resultPadding_Left + resultPadding_Right;
      extent.y = itemSize.y * perLine + resultSpacing_Y * gaps + resultPadding_Top + resultPadding_Bottom;
    } else {
      extent.y = itemSize.y * static_cast<float>(lineCount) + resultSpacing_Y * static_cast<float>(lines) +
                 resultPadding_Top + resultPadding_Bottom;
      extent.x = itemSize.x * perLine + resultSpacing_X * gaps + resultPadding_Left + resultPadding_Right;
    }
    const engine::Vector2 slack = ViewSize() - extent;
    const engine::Vector2 part{HorizontalPartOf(contentCornerPos), VerticalPartOf(contentCornerPos)};
    const engine::Vector2 offsetMin{part.x * slack.x, part.y * slack.y};
    const engine::Vector2 offsetMax{-(1.f - part.x) * slack.x, -(1.f - part.y) * slack.y};
    panel.anchorMin = {0.f, 0.f};
    panel.anchorMax = {1.f, 1.f};
    panel.pivot = part;
    panel.sizeDelta = offsetMax - offsetMin;
    panel.anchoredPosition = offsetMin + engine::Vector2::Scale(panel.sizeDelta, part);
  }

  void CreateViews(ObjectGenerator& pool, std::string_view itemTemplate, std::string_view lastItem) {
    ReturnViews(pool);
    engine::GameObject& parent = content()->gameObject();
    const int records = RecordCount();
    items.reserve(static_cast<size_t>(std::max(0, std::min(records, itemCountInContentRect))));
    for (int index = 0; index < records && static_cast<int>(items.size()) < itemCountInContentRect; ++index) {
      engine::GameObject* view = pool.GenerateObject(itemTemplate, &parent);
      if (!view) break;
      Item* item = view->GetComponent<Item>();
      if (!item) {
        pool.UnActiveObject(view);
        break;
      }
      Place(view->transform(), index);
      item->SetData((*dataList)[static_cast<size_t>(index)], index, this);
      items.push_back(item);
    }
    if (lastItem.empty()) return;
    if (engine::GameObject* extra = pool.GenerateObject(lastItem, &parent)) {
      Place(extra->transform(), records);
      lastItemRT = extra;
    }
  }

  void ReturnViews(ObjectGenerator& pool) {
    for (const engine::Ref<Item>& live : items) {
      if (Item* item = live.get()) pool.UnActiveObject(&item->gameObject());
    }
    items.clear();
  }

  void Place(engine::RectTransform& view, int index) const {
    view.anchorMin = view.anchorMax = {0.f, 1.f};
    view.pivot = {0.5f, 0.5f};
    view.sizeDelta = itemSize;
    view.anchoredPosition = ItemPosition(index);
  }

  void Show(Item& item, int index) {
    Place(item.transform(), index);
    item.SetData((*dataList)[static_cast<size_t>(index)], index, this);
  }

  // A template's own size, read once from a throwaway copy: pooled views may have been resized.
  engine::Vector2 TemplateSize(std::string_view name) {
    if (name == measuredTemplate_) return measuredSize_;
    measuredTemplate_ = std::string(name);
    measuredSize_ = {};
    if (!engine::Templates::Has(name)) return measuredSize_;
    if (engine::GameObject* probe = engine::Templates::Instantiate(name)) {
      probe->SetActive(false);
      measuredSize_ = probe->transform().rect().size();
      engine::Destroy(probe);
    }
    return measuredSize_;
  }

  engine::Coroutine SnapMotion(engine::Vector2 target) {
    for (;;) {
      const engine::Vector2 current = ContentPosition();
      if ((target - current).Length() <= 2.f) {
        SetContentPosition(target);
        co_return;
      }
      SetContentPosition(engine::Vector2::Lerp(current, target, engine::Time::deltaTime() * 10.f));
      co_await engine::NextFrame{};
    }
  }

  void StopSnapMotion() {
    if (snapMotion_) StopCoroutine(snapMotion_);
    snapMotion_ = {};
  }

  engine::CoroutineHandle snapMotion_;
  std::string measuredTemplate_;
  engine::Vector2 measuredSize_;
};

}  // namespace emberglen
