/*
 * Forwards each building call to the SequenceNode behind the handle, once editable() has confirmed
 * that it may still change. Create makes that node and registers it with TweenManager. Builders
 * return the handle even when the call was ignored, so a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
  auto node = std::make_shared<SequenceNode>();
  TweenManager::Track(node);
  return Sequence(std::move(node));
}

// An empty or killed sequence gives null silently; one that has started also logs a warning.
// Builders treat null as nothing to do.
SequenceNode* Sequence::editable() const {
  // The cast holds because Create, the one caller of the private constructor, passes a
  // SequenceNode.
  auto* sequence = static_cast<SequenceNode*>(node_.get());
  if (!sequence || sequence->killed()) return nullptr;
  if (sequence->started()) {
    Log::Warning("a sequence cannot change once it has started playing");
    return nullptr;
  }
  return sequence;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (SequenceNode* s = editable()) s->Append(tween.node());
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (SequenceNode* s = editable()) s->Join(tween.node());
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  if (SequenceNode* s = editable()) s->Insert(seconds, tween.node());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceNode* s = editable()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceNode* s = editable()) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (SequenceNode* s = editable()) s->InsertCallback(seconds, std::move(callback));
  return *this;
}

}  // namespace engine
