/*
 * Takes a snapshot of the navigable controls under a scope and answers moves between them. The
 * constructor measures each control in the scope's space, sorts the places into rows and copies
 * that order into controls_. Move compares the stored rectangles, while Next steps through the
 * sorted list. Both use the pointers and places taken at construction, so a new object is needed
 * after controls are added, moved or destroyed.
 */
#include "engine/ui/Navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Through the transforms below the scope only: the scope's own scale (an opening dialog's) would
// collapse every place into one point.
Rect RectInScope(const RectTransform& t, const GameObject& scope) {
  Affine2 m;
  // Each ancestor's matrix is applied on the left, after those nearer the control, and the walk
  // stops before the scope's own.
  for (const RectTransform* r = &t; r && &r->gameObject() != &scope; r = r->parent()) m = r->localMatrix() * m;
  return TransformedBounds(m, t.rect());
}

struct Span {
  float lo;
  float hi;
  float centre() const { return (lo + hi) * 0.5f; }
};

Span Along(const Rect& r, MoveDirection d) {
  return d == MoveDirection::Left || d == MoveDirection::Right ? Span{r.xMin(), r.xMax()} : Span{r.yMin(), r.yMax()};
}

Span Across(const Rect& r, MoveDirection d) {
  return d == MoveDirection::Left || d == MoveDirection::Right ? Span{r.yMin(), r.yMax()} : Span{r.xMin(), r.xMax()};
}

// Canvas space is y up: up and right go towards larger values.
float Sign(MoveDirection d) { return d == MoveDirection::Right || d == MoveDirection::Up ? 1.f : -1.f; }

}  // namespace

Navigation::Navigation(const GameObject& scope) {
  std::vector<Selectable*> found;
  scope.GetComponentsInChildren(found);
  for (Selectable* control : found) {
    if (control->IsNavigable()) places_.push_back({control, RectInScope(control->transform(), scope)});
  }
  // Stable, so controls at equal height keep the order in which they were found.
  std::stable_sort(places_.begin(), places_.end(),
                   [](const Place& a, const Place& b) { return a.rect.center().y > b.rect.center().y; });
  for (size_t row = 0; row < places_.size();) {
    // The row is measured against its first control only, so a staircase of controls cannot chain
    // into one row. With a leader spanning y 80 to 100, a centre at 85 joins and one at 79 starts
    // the next row. The reference must not be used after the sort below, which may put another
    // control in that slot.
    const Rect& leader = places_[row].rect;
    size_t end = row + 1;
    while (end < places_.size() && places_[end].rect.center().y >= leader.yMin()) ++end;
    const auto first = places_.begin() + static_cast<std::ptrdiff_t>(row);
    std::stable_sort(first, places_.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Place& a, const Place& b) { return a.rect.center().x < b.rect.center().x; });
    row = end;
  }
  controls_.reserve(places_.size());
  for (const Place& place : places_) controls_.push_back(place.control);
}

bool Navigation::Contains(const Selectable* control) const {
  return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

Selectable* Navigation::Move(const Selectable& from, MoveDirection direction) const {
  const auto start = std::find_if(places_.begin(), places_.end(), [&](const Place& p) { return p.control == &from; });
  if (start == places_.end()) return nullptr;
  const float sign = Sign(direction);
  const Span fromAlong = Along(start->rect, direction);
  const Span fromAcross = Across(start->rect, direction);

  Selectable* best = nullptr;
  float bestScore = 0.f;
  float bestOffset = 0.f;
  for (const Place& place : places_) {
    if (place.control == &from) continue;
    const Span along = Along(place.rect, direction);
    const Span across = Across(place.rect, direction);
    // A control whose centre is level with or behind the start is no candidate, even if its edge
    // reaches further.
    if (sign * (along.centre() - fromAlong.centre()) <= 0.f) continue;
    const float alongGap = std::max(0.f, sign > 0.f ? along.lo - fromAlong.hi : fromAlong.lo - along.hi);
    // Overlapping spans give a negative difference, which becomes zero: 0 to 10 against 5 to 20
    // has no gap, against 25 to 40 a gap of 15.
    const float acrossGap = std::max(0.f, std::max(across.lo, fromAcross.lo) - std::min(across.hi, fromAcross.hi));
    // Straight ahead at a gap of 30 scores 30 and beats a control only 10 ahead but 15 to the
    // side, which scores 10 + 2 * 15 = 40.
    const float score = alongGap + kAcrossWeight * acrossGap;
    const float offset = std::fabs(across.centre() - fromAcross.centre());
    if (!best || score < bestScore || (score == bestScore && offset < bestOffset)) {
      best = place.control;
      bestScore = score;
      bestOffset = offset;
    }
  }
  return best;
}

Selectable* Navigation::Next(const Selectable* from, bool forward) const {
  if (controls_.empty()) return nullptr;
  const auto it = std::find(controls_.begin(), controls_.end(), from);
  if (it == controls_.end()) return forward ? controls_.front() : controls_.back();
  const auto count = static_cast<std::ptrdiff_t>(controls_.size());
  const std::ptrdiff_t index = it - controls_.begin();
  // Going back adds count - 1 instead of subtracting one, which keeps the remainder from going
  // negative: with three controls, index 0 goes to (0 + 2) % 3 = 2.
  return controls_[static_cast<size_t>((index + (forward ? 1 : count - 1)) % count)];
}

}  // namespace engine
