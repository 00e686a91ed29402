#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/WebClient.h"
#include "engine/net/WebResult.h"
#include "engine/platform/NetworkInterfaces.h"

namespace engine {

// Watches whether the internet is reachable from a worker thread of its own. With a probe address it
// fetches that page every interval and compares the reply with the expected one, which tells a
// captive portal (a reply, but not ours) from a working connection; without one it goes by the
// machine's network interfaces. The worker only queues what it finds: the status seen by the game
// moves on the main thread, in TakeChange.
class InternetReachabilityVerifier {
 public:
  enum class Status { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, NetVerified = 4 };

  // Beyond these a wait is a mistake in the settings, not a choice; they also keep every wait's
  // deadline far inside the clock's range.
  static constexpr float kMaxIntervalSeconds = 3600.f;
  static constexpr float kMaxTimeoutSeconds = 300.f;

  struct Options {
    std::string probeURL;  // http or https; empty: judged by the network interfaces
    int expectedStatus = 200;
    std::string expectedBody;  // compared without leading and trailing white space
    float intervalSeconds = 5.f;  // between the end of one check and the next; 10 ms to kMaxIntervalSeconds
    float timeoutSeconds = 5.f;   // up to kMaxTimeoutSeconds
    bool forceOffline = false;  // Offline whatever the network does; nothing is probed
    // Whether a non-loopback interface is up; replaceable so a test does not depend on the machine.
    std::function<bool()> interfaceUp = [] { return HasActiveNetworkInterface(); };
  };

  struct Change {
    Status status = Status::PendingVerification;
    std::string error;  // Error: why the probe failed; Mismatch: how the reply differed
  };

  // Starts checking at once. `client` carries the probes; without one a probe address is an Error.
  InternetReachabilityVerifier(Options options, std::unique_ptr<WebClient> client);
  // Wakes the worker from its wait or its probe and joins it; an unfinished probe is dropped.
  ~InternetReachabilityVerifier();
  InternetReachabilityVerifier(const InternetReachabilityVerifier&) = delete;
  InternetReachabilityVerifier& operator=(const InternetReachabilityVerifier&) = delete;

  // Main thread. The oldest change not yet taken, each to a status other than the one before it;
  // status() and lastError() then stand at it. A forced Offline is reported once too, as the first
  // answer.
  std::optional<Change> TakeChange();
  // PendingVerification until the first answer is taken (forced: Offline from the start).
  Status status() const { return status_; }
  // The error of the last Error or Mismatch taken; empty before any.
  const std::string& lastError() const { return lastError_; }

  // What a probe's reply says: Error without a reply, Mismatch for another status or text, else
  // NetVerified.
  static Change Judge(const Options& options, const WebResult& reply);

 private:
  void Run();
  Change Check();
  Change Probe();
  void Publish(Change change);

  const Options options_;
  Status status_ = Status::PendingVerification;
  std::string lastError_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  Status published_ = Status::PendingVerification;  // the worker's latest, queued or not
  std::deque<Change> queued_;
  std::optional<WebResult> reply_;  // the running probe's answer, set by the client's thread
  unsigned long probeId_ = 0;        // which probe `reply_` answers; a late answer is ignored

  // After the state its completions touch, so that state outlives the client's thread.
  std::unique_ptr<WebClient> client_;
  std::thread worker_;
};

const char* ToString(InternetReachabilityVerifier::Status status);

}  // namespace engine
