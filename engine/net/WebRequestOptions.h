#pragma once

#include <cstddef>

namespace engine {

struct WebRequestOptions {
  float connectTimeoutSeconds = 5.f;
  // The whole transfer, redirects included.
  float timeoutSeconds = 15.f;
  // A larger response body aborts the transfer as failed.
  size_t maxBodyBytes = 16u * 1024u * 1024u;
};

}  // namespace engine
