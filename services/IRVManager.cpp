/*
 * Runs the reachability checker and passes its status changes to handlers. StartChecking creates
 * the manager, Awake builds the checker through Restart, and Start subscribes the manager's own
 * logging like any other handler. Update then takes changes until none is left.
 */
#include "services/IRVManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/ConnectivitySettings.h"

namespace emberglen {

void IRVManager::StartChecking(bool offline) {
  // Stored before Instance(), because Awake calls Restart, which reads the flag.
  forceOffline = offline;
  Instance();
}

void IRVManager::Awake() {
  MonoSingleton<IRVManager>::Awake();
  Restart(ConnectivitySettings::Load());
}

void IRVManager::Start() {
  AddOnNetworkStateChangeFunction([this](Status status) { netStatusChanged(status); });
}

void IRVManager::Restart(engine::InternetReachabilityVerifier::Options options) {
  // The flag can only switch offline mode on, so later options cannot undo it.
  options.forceOffline = options.forceOffline || forceOffline;
  // The old checker's worker is joined before the new one starts.
  internetReachabilityVerifier.reset();
  internetReachabilityVerifier = std::make_unique<engine::InternetReachabilityVerifier>(
      std::move(options), engine::Engine::Get().backend().CreateWebClient());
}

IRVManager::Status IRVManager::CurrentNetStatus() const {
  // Without a checker the status is pending, which IsNetworkReachable counts as connected.
  return internetReachabilityVerifier ? internetReachabilityVerifier->status() : Status::PendingVerification;
}

int IRVManager::AddOnNetworkStateChangeFunction(NetworkStateChangeFunction handler) {
  const int id = nextHandlerId_++;
  handlers_.emplace(id, std::move(handler));
  return id;
}

void IRVManager::RemoveOnNetworkStateChangeFunction(int id) { handlers_.erase(id); }

void IRVManager::Update() {
  // Re-read each time: a handler may have restarted the checker.
  while (internetReachabilityVerifier) {
    const auto change = internetReachabilityVerifier->TakeChange();
    if (!change) return;
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    // Handlers may change the map while they run, so the ids are copied first. With 1, 2 and 3
    // subscribed, if 1 removes 2 and adds 4, this change reaches only 1 and 3.
    for (const auto& entry : handlers_) ids.push_back(entry.first);
    for (const int id : ids) {
      const auto it = handlers_.find(id);
      if (it == handlers_.end()) continue;
      // A copy: the handler may remove itself while it runs.
      const NetworkStateChangeFunction handler = it->second;
      handler(change->status);
    }
  }
}

void IRVManager::OnDestroy() {
  internetReachabilityVerifier.reset();
  handlers_.clear();
}

void IRVManager::netStatusChanged(Status status) {
  engine::Log::Info(std::string("InternetReachabilityVerifier.Status  = ") + engine::ToString(status));
  if (status == Status::Error) {
    engine::Log::Info("netStatusChanged() / error  = " + engine::Log::Quote(internetReachabilityVerifier->lastError()));
  }
}

}  // namespace emberglen
