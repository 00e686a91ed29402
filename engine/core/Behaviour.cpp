#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject().world().Refresh(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  if (!live_) return {};  // as on an inactive object: the routine would stop at once anyway
  return CoroutineScheduler::Current().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { CoroutineScheduler::Current().Stop(handle); }

void Behaviour::StopAllCoroutines() { CoroutineScheduler::Current().StopAll(this); }

}  // namespace engine
