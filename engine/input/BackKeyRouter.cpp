/*
 * Offers an Escape press to the registered handlers until one returns true. Entries stay in order
 * of registration, and Route derives the asking order from that on each press.
 */
#include "engine/input/BackKeyRouter.h"

#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr std::array kLayerOrder = {BackKeyLayer::FullScreenAd, BackKeyLayer::Popup, BackKeyLayer::Scene};

}  // namespace

void BackKeyRouter::Register(BackKeyLayer layer, const Behaviour& owner, Handler handler) {
  if (!Engine::Exists()) return;
  if (auto* router = Engine::Get().GetSystem<BackKeyRouter>()) router->Add(layer, owner, std::move(handler));
}

void BackKeyRouter::Add(BackKeyLayer layer, const Behaviour& owner, Handler handler) {
  // Also sweeps out entries whose owner is gone; a handler registered again moves to the end and
  // so becomes the latest of its layer.
  std::erase_if(entries_, [&](const Entry& e) { return !e.owner || (e.owner.get() == &owner && e.layer == layer); });
  entries_.push_back({layer, &owner, std::move(handler)});
}

void BackKeyRouter::Route() {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  // A handler may register, open or destroy things: the ones asked are fixed before the first runs.
  std::vector<Entry> asked;
  asked.reserve(entries_.size());
  for (const BackKeyLayer layer : kLayerOrder) {
    // Popup A, Scene B and Popup C, registered in that order, are asked as C, A, B.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->layer == layer) asked.push_back(*it);
    }
  }
  for (const Entry& entry : asked) {
    const Behaviour* owner = entry.owner.get();
    // Checked just before each call, since an earlier handler may have disabled or destroyed this
    // owner.
    if (owner && owner->isActiveAndEnabled() && entry.handler()) return;
  }
}

void BackKeyRouter::PreUpdate() {
  if (Input::GetKeyDown(kBackKey)) Route();
}

}  // namespace engine
