#pragma once

#include <memory>

#include "engine/net/WebClient.h"

namespace engine {

// libcurl on one worker thread (a multi handle running every transfer), started by the first
// request, which opens the library. Only whole http and https addresses; a redirect is followed
// only to the first address's scheme, host and port, at most three in a row, and with the same
// method and form.
class CurlWebClient final : public WebClient {
 public:
  CurlWebClient();
  // Aborts unfinished transfers and joins the worker.
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  void Submit(WebTransferRequest request, Completion done) override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
