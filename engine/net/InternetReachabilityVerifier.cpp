#include "engine/net/InternetReachabilityVerifier.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

// A portal's login page fits easily; anything larger is no probe reply of ours.
constexpr size_t kMaxProbeBytes = 1024u * 1024u;
// How long past the transfer's own limit the worker still waits before it calls the probe failed.
constexpr float kAnswerGraceSeconds = 1.f;
// Keeps a zero interval from spinning the worker.
constexpr float kMinIntervalSeconds = 0.01f;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// NaN and negatives are no wait at all; the upper bound keeps now() + wait inside the clock.
float Bounded(float seconds, float longest) { return seconds > 0.f ? std::min(seconds, longest) : 0.f; }

std::chrono::milliseconds Duration(float seconds) { return std::chrono::milliseconds(std::lround(seconds * 1000.f)); }

}  // namespace

InternetReachabilityVerifier::InternetReachabilityVerifier(Options options, std::unique_ptr<WebClient> client)
    : options_(std::move(options)), client_(std::move(client)) {
  if (options_.forceOffline) {
    // Known without asking, yet reported like any first answer so subscribers hear it.
    status_ = published_ = Status::Offline;
    queued_.push_back({Status::Offline, {}});
    return;
  }
  worker_ = std::thread([this] { Run(); });
}

InternetReachabilityVerifier::~InternetReachabilityVerifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Joins the client's thread while the state a late completion locks is still here.
  client_.reset();
}

std::optional<InternetReachabilityVerifier::Change> InternetReachabilityVerifier::TakeChange() {
  std::optional<Change> change;
  {
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return change;
    change = std::move(queued_.front());
    queued_.pop_front();
  }
  status_ = change->status;
  if (change->status == Status::Error || change->status == Status::Mismatch) lastError_ = change->error;
  return change;
}

InternetReachabilityVerifier::Change InternetReachabilityVerifier::Judge(const Options& options,
                                                                        const WebResult& reply) {
  if (reply.status == 0) return {Status::Error, reply.error.empty() ? "no reply" : reply.error};
  if (reply.status != options.expectedStatus) {
    return {Status::Mismatch,
            "HTTP " + std::to_string(reply.status) + " instead of " + std::to_string(options.expectedStatus)};
  }
  if (Trimmed(reply.body) != Trimmed(options.expectedBody)) {
    return {Status::Mismatch, "the reply is not the expected text"};
  }
  return {Status::NetVerified, {}};
}

void InternetReachabilityVerifier::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    Change change = Check();
    lock.lock();
    if (stopping_) break;
    Publish(std::move(change));
    const float interval = std::max(kMinIntervalSeconds, Bounded(options_.intervalSeconds, kMaxIntervalSeconds));
    wake_.wait_for(lock, Duration(interval), [this] { return stopping_; });
  }
}

InternetReachabilityVerifier::Change InternetReachabilityVerifier::Check() {
  // No way out at all is Offline; a way out that fails the probe is an Error.
  if (!options_.interfaceUp()) return {Status::Offline, {}};
  if (options_.probeURL.empty()) return {Status::NetVerified, {}};
  // A damaged setting must not be fetched in part, nor taken for a working connection.
  if (!Platform::IsWebAddress(options_.probeURL)) return {Status::Error, "the probe address is not a web address"};
  if (!client_) return {Status::Error, "no web client to probe with"};
  return Probe();
}

InternetReachabilityVerifier::Change InternetReachabilityVerifier::Probe() {
  WebTransferRequest request;
  request.url = options_.probeURL;
  const float timeout = Bounded(options_.timeoutSeconds, kMaxTimeoutSeconds);
  request.options.connectTimeoutSeconds = timeout;
  request.options.timeoutSeconds = timeout;
  request.options.maxBodyBytes = kMaxProbeBytes;
  unsigned long id = 0;
  {
    std::lock_guard lock(mutex_);
    id = ++probeId_;
    reply_.reset();
  }
  // Not under the lock: a client may complete at once, on this thread.
  client_->Submit(std::move(request), [this, id](WebResult result) {
    std::lock_guard lock(mutex_);
    if (id != probeId_) return;
    reply_ = std::move(result);
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  const bool answered = wake_.wait_for(lock, Duration(timeout + kAnswerGraceSeconds), [this] { return stopping_ || reply_.has_value(); });
  if (stopping_) return {};
  if (!answered) return {Status::Error, "no answer from the probe address"};
  return Judge(options_, *reply_);
}

void InternetReachabilityVerifier::Publish(Change change) {
  if (change.status == published_) return;
  published_ = change.status;
  queued_.push_back(std::move(change));
}

const char* ToString(InternetReachabilityVerifier::Status status) {
  using Status = InternetReachabilityVerifier::Status;
  switch (status) {
    case Status::Offline: return "Offline";
    case Status::PendingVerification: return "PendingVerification";
    case Status::Error: return "Error";
    case Status::Mismatch: return "Mismatch";
    case Status::NetVerified: return "NetVerified";
  }
  return "Unknown";
}

}  // namespace engine
