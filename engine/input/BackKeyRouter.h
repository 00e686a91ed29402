#pragma once

#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvents.h"

namespace engine {

class Behaviour;

// Who may take the back key, first to last: an advert covering the game, the dialogs, the screen
// beneath them.
enum class BackKeyLayer { FullScreenAd, Popup, Scene };

// The one reader of the back key (Escape on the desktop). A press is offered once, before the
// frame's Update, to the handlers layer by layer and, within a layer, the latest registered first;
// the first one that takes it consumes it and no other handler hears of it that frame.
//
// A handler belongs to the behaviour that registers it: it is asked only while its owner is active
// and enabled, and it goes when its owner is destroyed. Registering again for the same owner and
// layer replaces the handler, so OnEnable may register as well as Awake.
class BackKeyRouter final : public EngineSystem {
 public:
  static constexpr KeyCode kBackKey = KeyCode::Escape;

  // Returns whether it took the key.
  using Handler = std::function<bool()>;

  // Registers with the running engine's router; without one there is no back key to hear.
  static void Register(BackKeyLayer layer, const Behaviour& owner, Handler handler);

  void PreUpdate() override;

 private:
  struct Entry {
    BackKeyLayer layer;
    Ref<const Behaviour> owner;
    Handler handler;
  };

  void Add(BackKeyLayer layer, const Behaviour& owner, Handler handler);
  // Offers one press, until a handler takes it.
  void Route();

  std::vector<Entry> entries_;
};

}  // namespace engine
