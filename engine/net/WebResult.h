#pragma once

#include <string>

namespace engine {

// How a web request ended. `ok` only for a complete 2xx response; an HTTP error keeps its status
// and body, a transfer failure has status 0.
struct WebResult {
  bool ok = false;
  int status = 0;
  std::string error;  // empty when ok
  std::string body;   // raw bytes, zeros included
};

}  // namespace engine
