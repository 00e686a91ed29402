/*
 * Starts web requests and carries each outcome back to whoever holds the handle. Get and Post both
 * build a transfer for Send, which either gives it to the running WebRequestSystem or posts a
 * failure; both routes end in State::Finish, which stores the result and runs the waiting
 * callbacks. Handles, awaiters and the pending completion share one State through shared_ptr, so
 * it lives until the last of them lets go. State has no lock, which is why all of this stays on
 * the main thread.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/platform/Platform.h"

namespace engine {

struct WebRequest::State {
  std::string description;  // method and address, for the log line
  bool done = false;
  WebResult result;
  std::vector<std::function<void(const WebResult&)>> callbacks;

  // The result and done are set before any callback runs, so isDone() and result() already hold
  // inside one. Taking the list out of the member also frees each callback's captures afterwards;
  // a callback that captured a handle to this request would otherwise keep the State alive.
  void Finish(WebResult finished) {
    result = std::move(finished);
    done = true;
    if (!result.ok) Log::Warning("web request " + Log::Quote(description) + " failed: " + Log::Quote(result.error));
    // A callback may add another; that one runs at once from OnComplete.
    for (auto& callback : std::exchange(callbacks, {})) callback(result);
  }
};

namespace {

// Query strings can carry ids and tokens; log lines keep the address only, and not too much of it.
std::string AddressForLog(const std::string& url) {
  constexpr size_t kMaxLength = 200;
  // find_first_of gives npos when neither mark is present, and min turns that into the length
  // limit.
  return url.substr(0, std::min(url.find_first_of("?#"), kMaxLength));
}

}  // namespace

WebRequest WebRequest::Get(std::string url, const WebRequestOptions& options) {
  return Send({WebTransferRequest::Method::Get, std::move(url), {}, options});
}

WebRequest WebRequest::Post(std::string url, WebFormFields fields, const WebRequestOptions& options) {
  return Send({WebTransferRequest::Method::PostForm, std::move(url), std::move(fields), options});
}

WebRequest WebRequest::Send(WebTransferRequest request) {
  auto state = std::make_shared<State>();
  state->description = (request.method == WebTransferRequest::Method::Get ? "GET " : "POST ") +
                       AddressForLog(request.url);
  // The outer lambda only borrows the local state, so it must be called before the move in the
  // return; the posted one copies the pointer.
  auto fail = [&state](std::string error) {
    // Still delivered next frame, so callers see one behaviour whatever went wrong.
    MainThread::Post([state, error = std::move(error)] { state->Finish(WebResult{false, 0, error, {}}); });
  };
  WebRequestSystem* system = WebRequestSystem::Current();
  if (!Platform::IsWebAddress(request.url)) {
    fail("refused: not an http or https address");
  } else if (!system) {
    fail("no web request system is running");
  } else {
    system->Send(std::move(request), [state](WebResult result) { state->Finish(std::move(result)); });
  }
  return WebRequest(std::move(state));
}

bool WebRequest::isDone() const { return state_->done; }

const WebResult& WebRequest::result() const { return state_->result; }

WebRequest& WebRequest::OnComplete(std::function<void(const WebResult&)> callback) {
  if (state_->done) {
    callback(state_->result);
  } else {
    state_->callbacks.push_back(std::move(callback));
  }
  return *this;
}

bool WebRequest::Awaiter::await_ready() const noexcept { return state->done; }

void WebRequest::Awaiter::await_suspend(Coroutine::Handle routine) const {
  Until wait{[state = state] { return state->done; }};
  wait.await_suspend(routine);
}

WebResult WebRequest::Awaiter::await_resume() const { return state->result; }

}  // namespace engine
