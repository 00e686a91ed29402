/*
 * Reads transform and name through the owning game object, which must be set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

}  // namespace engine
