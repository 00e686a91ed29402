#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/net/InternetReachabilityVerifier.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

// The connectivity watcher (one per run, persistent): owns the platform's checker and hands its
// status changes to subscribers on the main thread, in Update, once per change. Every status but
// Offline counts as connected.
class IRVManager : public engine::MonoSingleton<IRVManager> {
 public:
  using Status = engine::InternetReachabilityVerifier::Status;
  using NetworkStateChangeFunction = std::function<void(Status)>;

  // Set from the command line before the manager exists: the checker then reports Offline only.
  static inline bool forceOffline = false;

  // Creates the manager at start-up, so the first answer is in before anyone asks.
  static void StartChecking(bool offline);

  std::unique_ptr<engine::InternetReachabilityVerifier> internetReachabilityVerifier;

  Status CurrentNetStatus() const;
  bool IsNetworkReachable() const { return CurrentNetStatus() != Status::Offline; }

  // Returns the id that unsubscribes it. A removed handler is not called again, not even for the
  // change being handed out; one added meanwhile hears from the next change on.
  int AddOnNetworkStateChangeFunction(NetworkStateChangeFunction handler);
  void RemoveOnNetworkStateChangeFunction(int id);

  // Replaces the checker (the settings come from "Settings/Connectivity" when the manager wakes).
  void Restart(engine::InternetReachabilityVerifier::Options options);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void netStatusChanged(Status status);

  std::map<int, NetworkStateChangeFunction> handlers_;
  int nextHandlerId_ = 1;
};

}  // namespace emberglen
