#pragma once

#include <functional>

namespace engine {

// Work handed from backend threads (web requests, the ad network) to the main thread. Posting is
// thread-safe; posted work runs at the start of the next frame, before any Update, and wakes a
// loop that is resting.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Engine side: runs everything posted so far.
  static void RunPosted();
  static bool HasPending();
  static void Clear();
  // Called after each post, on the posting thread; must be thread-safe. Empty: nobody to wake.
  static void SetWaker(std::function<void()> wake);
};

}  // namespace engine
