#include "engine/net/WebRequestSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace engine {

WebRequestSystem::WebRequestSystem(std::unique_ptr<WebClient> client)
    : client_(std::move(client)), alive_(std::make_shared<WebRequestSystem*>(this)) {}

WebRequestSystem::~WebRequestSystem() {
  // Joins the transport before the callbacks it could still be finishing for go away.
  client_.reset();
}

WebRequestSystem* WebRequestSystem::Current() {
  return Engine::Exists() ? Engine::Get().GetSystem<WebRequestSystem>() : nullptr;
}

void WebRequestSystem::Send(WebTransferRequest request, std::function<void(WebResult)> done) {
  const uint64_t id = nextId_++;
  pending_.emplace(id, std::move(done));
  // Runs on the transport's thread: it carries only the id and a weak token, never game state.
  client_->Submit(std::move(request), [alive = std::weak_ptr(alive_), id](WebResult result) {
    MainThread::Post([alive, id, result = std::move(result)]() mutable {
      if (const auto system = alive.lock()) (*system)->Deliver(id, std::move(result));
    });
  });
}

void WebRequestSystem::Deliver(uint64_t id, WebResult result) {
  const auto it = pending_.find(id);
  if (it == pending_.end()) return;
  auto done = std::move(it->second);
  pending_.erase(it);
  done(std::move(result));
}

}  // namespace engine
