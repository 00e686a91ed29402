/*
 * Passes From and SetRelative on to the tween's node, doing nothing when settable() gives none.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::From(bool relative) {
  if (TweenNode* n = settable()) n->MakeFrom(relative);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenNode* n = settable()) n->SetRelative(relative);
  return *this;
}

}  // namespace engine
