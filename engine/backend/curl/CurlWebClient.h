#pragma once

#include <memory>

#include "engine/net/WebClient.h"

namespace engine {

// libcurl on one worker thread (a multi handle running every transfer), started by the first
// request. Only http and https, in the first request and in redirects.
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
