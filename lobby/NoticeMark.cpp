/*
 * Stores the flag before touching the dot, so the state holds without one.
 */
#include "lobby/NoticeMark.h"

#include "engine/core/GameObject.h"

namespace emberglen {

void NoticeMark::Set(bool isOn) {
  on = isOn;
  if (dot) dot->SetActive(isOn);
}

}  // namespace emberglen
