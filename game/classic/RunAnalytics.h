#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

// Hands the analytics the classic run they report: the song chosen for it and, while the run's
// managers live, its mode, progress and the board's tempo. Lives in the persistent set, so the
// song is known in the lobby too.
class RunAnalytics : public engine::MonoSingleton<RunAnalytics> {
 protected:
  void Awake() override;

 private:
  engine::Subscription runGiven_;
};

}  // namespace emberglen
