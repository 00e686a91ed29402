/*
 * Plays a list of child tweens and callbacks, sorted by start time, as one tween. The building
 * methods all end in Place, except for intervals, which only lengthen the duration. During play,
 * Render turns progress into seconds and Drive brings the entries to that time; cursor_ remembers
 * the last time, which tells Drive the direction.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine {
namespace {

// Absorbs rounding when progress is turned back into seconds, so a callback at the very end still
// fires.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void SequenceNode::Place(Entry entry) {
  lastStart_ = entry.start;
  double end = entry.start;
  if (entry.node) {
    entry.node->MarkNested();
    if (entry.node->loops < 0) entry.node->loops = 1;  // an endless child would never let the timeline end
    end += entry.node->fullDuration();
  }
  SetDuration(static_cast<float>(std::max<double>(duration(), end)));
  // upper_bound puts an entry after those with the same start, so ties play in the order they were
  // added.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                   [](double start, const Entry& e) { return start < e.start; });
  entries_.insert(at, std::move(entry));
}

void SequenceNode::Append(std::shared_ptr<TweenNode> child) { Insert(duration(), std::move(child)); }

void SequenceNode::Join(std::shared_ptr<TweenNode> child) { Insert(lastStart_, std::move(child)); }

void SequenceNode::Insert(double at, std::shared_ptr<TweenNode> child) {
  // Refusing nested children keeps a tween from being driven by two timelines.
  if (!child || child.get() == this || child->nested() || child->killed()) return;
  Place(Entry{std::move(child), nullptr, std::max(0.0, at)});
}

void SequenceNode::AppendInterval(float seconds) {
  // A Join after an interval starts with the gap: 0.5 s of tween, a 0.2 s interval, then Join
  // places the child at 0.5, not 0.7.
  lastStart_ = duration();
  SetDuration(duration() + std::max(0.f, seconds));
}

void SequenceNode::AppendCallback(std::function<void()> callback) { InsertCallback(duration(), std::move(callback)); }

void SequenceNode::InsertCallback(double at, std::function<void()> callback) {
  if (!callback) return;
  Place(Entry{nullptr, std::move(callback), std::max(0.0, at)});
}

void SequenceNode::Drive(double to) {
  const bool forward = to >= cursor_;
  cursor_ = to;
  const size_t count = entries_.size();
  for (size_t k = 0; k < count; ++k) {
    Entry& e = entries_[forward ? k : count - 1 - k];
    if (e.node) {
      // A child not yet reached is left alone, or it would capture its start values too early.
      if (to < e.start && !e.node->started()) continue;
      e.node->Goto(std::clamp(to - e.start, 0.0, e.node->fullDuration()));
    } else if (!forward) {
      // Going back re-arms the callbacks passed over without calling them.
      if (to + kTimeEpsilon < e.start) e.fired = false;
    } else if (!e.fired && to + kTimeEpsilon >= e.start) {
      e.fired = true;
      e.callback();
    }
    // A callback may have killed or restarted the sequence; what it did stands.
    if (killed() || cursor_ != to) return;
  }
}

void SequenceNode::Render(float /*progress*/, float eased, int loop) {
  const double length = duration();
  // The pass being left is finished first, so its last callbacks fire even if no frame landed on
  // its end. Odd Yoyo passes run backwards and so finish at 0.
  if (loop != loop_) {
    const bool wasGoingBack = loopType == LoopType::Yoyo && loop_ % 2 == 1;
    Drive(wasGoingBack ? 0.0 : length);
    if (killed()) return;
    if (loopType == LoopType::Restart) RenderStart();
    // Must follow RenderStart, which sets loop_ to 0.
    loop_ = loop;
  }
  Drive(static_cast<double>(eased) * length);
}

void SequenceNode::RenderStart() {
  // Reverse order lets the earliest child write last, so a target moved by several children ends
  // at its first start value.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->node) {
      it->node->Rewind();
    } else {
      it->fired = false;
    }
  }
  cursor_ = 0.0;
  loop_ = 0;
}

bool SequenceNode::TargetAlive() const {
  // One child with a dead target makes the whole sequence count as dead; callbacks don't matter
  // here.
  return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.node || e.node->Alive(); });
}

bool SequenceNode::Targets(const void* object) const {
  return std::any_of(entries_.begin(), entries_.end(), [object](const Entry& e) { return e.node && e.node->Concerns(object); });
}

void SequenceNode::Release() {
  TweenNode::Release();
  for (Entry& e : entries_) {
    if (e.node) e.node->Release();
  }
  entries_.clear();
}

}  // namespace engine
