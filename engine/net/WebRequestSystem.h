#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebClient.h"

namespace engine {

// Owns the engine's web transport and hands finished transfers back to the main thread. Transfers
// die with the engine: the transport is stopped and joined, and whatever it posted late is ignored.
class WebRequestSystem final : public EngineSystem {
 public:
  explicit WebRequestSystem(std::unique_ptr<WebClient> client);
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  // The running engine's system, or nullptr.
  static WebRequestSystem* Current();

  // Main thread only. `done` runs on the main thread, at the start of the frame after the transfer ends.
  void Send(WebTransferRequest request, std::function<void(WebResult)> done);

 private:
  void Deliver(uint64_t id, WebResult result);

  std::unique_ptr<WebClient> client_;
  std::unordered_map<uint64_t, std::function<void(WebResult)>> pending_;
  uint64_t nextId_ = 1;
  // Posted completions hold this weakly, so one that outlives the system does nothing.
  std::shared_ptr<WebRequestSystem*> alive_;
};

}  // namespace engine
