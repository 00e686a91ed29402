#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequestOptions.h"
#include "engine/net/WebResult.h"

namespace engine {

// One http or https request run off the main thread by the engine's WebRequestSystem. The handle
// shares the request's state: copies see the same result, and dropping every copy does not cancel
// it (its OnComplete callbacks still run). Everything here is main-thread only; results and
// callbacks arrive at the start of a frame. Failures are reported in the result and logged once,
// never thrown.
//
//   WebRequest::Post(url, {{"name", name}, {"score", "9100"}}).OnComplete([](const WebResult& r) {...});
//   const WebResult r = co_await WebRequest::Get(pictureUrl);
class WebRequest {
  struct State;

 public:
  static WebRequest Get(std::string url, const WebRequestOptions& options = {});
  // An application/x-www-form-urlencoded POST of text fields.
  static WebRequest Post(std::string url, WebFormFields fields, const WebRequestOptions& options = {});

  bool isDone() const;
  // Meaningful once isDone().
  const WebResult& result() const;
  // Runs on the main thread when the request ends; at once if it already has.
  WebRequest& OnComplete(std::function<void(const WebResult&)> callback);

  // `co_await request` in a routine resumes in the frame the result arrives and yields a copy of it.
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept;
    void await_suspend(Coroutine::Handle routine) const;
    WebResult await_resume() const;
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static WebRequest Send(WebTransferRequest request);

  std::shared_ptr<State> state_;
};

}  // namespace engine
