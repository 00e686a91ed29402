#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

// The tile editor's side of the player's progress: an item gained with its unlock popup is
// reported with the item the editor had on that part, then shown; the update popup the lobby opens
// is handed its update. Lives in the persistent set.
class CustomizeProgressListener : public engine::MonoSingleton<CustomizeProgressListener> {
 protected:
  void Awake() override;

 private:
  engine::Subscription itemGet_;
  engine::Subscription itemUpdateOpened_;
};

}  // namespace emberglen
