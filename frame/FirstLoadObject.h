#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// The root of the persistent object set: every manager that keeps state across scenes lives
// under it from the first scene until the process ends.
class FirstLoadObject : public engine::Behaviour {
 public:
  // The set's template, registered by the app; a session without it runs on managers made on
  // demand.
  static constexpr const char* kTemplateName = "Prefabs/FirstLoadObjects";

 protected:
  // Keeps the set across scenes and applies the application settings.
  void Awake() override;
  // The set is gone with its engine: a later engine starts without one.
  void OnDestroy() override;
};

}  // namespace emberglen
