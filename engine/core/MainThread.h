#pragma once

#include <functional>

namespace engine {

// Work handed from backend threads (web requests, the ad network) to the main thread. Posting is
// thread-safe; posted work runs at the start of the next frame, before any Update.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Engine side: runs everything posted so far.
  static void RunPosted();
  static void Clear();
};

}  // namespace engine
