#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceNode;

// A handle to a timeline of tweens played as one:
//   Sequence::Create().Append(DOScale(rt, 1.1f, 0.1f)).Append(DOScale(rt, 1.f, 0.1f))
//       .Join(DOFade(group, 1.f, 0.2f)).AppendCallback([this] { ... });
// Build it in the frame it is made; once it plays its timeline is fixed. Tweens added to it are
// driven by it alone: their own Kill, Restart and Complete do nothing from then on.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  // An empty sequence; it starts in the next tween pass (this frame, if made before it).
  static Sequence Create();

  // After everything so far.
  Sequence& Append(const TweenHandle& tween);
  // Alongside the last thing added.
  Sequence& Join(const TweenHandle& tween);
  // At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  explicit Sequence(std::shared_ptr<TweenNode> node) : TweenSettings(std::move(node)) {}
  SequenceNode* editable() const;
};

}  // namespace engine
