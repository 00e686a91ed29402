#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequestOptions.h"
#include "engine/net/WebResult.h"

namespace engine {

// Ordered, so a form may repeat a name.
using WebFormFields = std::vector<std::pair<std::string, std::string>>;

struct WebTransferRequest {
  enum class Method { Get, PostForm };
  Method method = Method::Get;
  std::string url;      // already checked to be http or https
  WebFormFields fields;  // PostForm only; the transport URL-encodes them
  WebRequestOptions options;
};

// A transport running transfers off the main thread. `done` is called once, from any thread (mostly
// the transport's own); a transport destroyed first drops its unfinished transfers without calling it.
class WebClient {
 public:
  using Completion = std::function<void(WebResult)>;
  virtual ~WebClient() = default;
  virtual void Submit(WebTransferRequest request, Completion done) = 0;
};

}  // namespace engine
