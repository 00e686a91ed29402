#include "engine/backend/curl/CurlWebClient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/curl/CurlLibrary.h"
#include "engine/platform/WebAddress.h"

namespace engine {
namespace {

// A redirect is followed only this many times in a row, and only within the first address's origin.
constexpr int kMaxRedirects = 3;
constexpr int kIdlePollMilliseconds = 1000;
constexpr const char* kAllowedProtocols = "http,https";

// Only on the worker, once it has opened the library.
const CurlLibrary& Api() { return *Curl(); }

struct Transfer {
  WebTransferRequest request;
  WebClient::Completion done;
  CURL* easy = nullptr;
  std::string postBody;  // curl reads it during the transfer
  std::string body;
  bool tooLarge = false;
  std::optional<WebAddress> origin;
  int redirects = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer(WebTransferRequest r, WebClient::Completion d) : request(std::move(r)), done(std::move(d)) {}
  ~Transfer() {
    if (easy) Api().easy_cleanup(easy);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > transfer.request.options.maxBodyBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // anything short of `bytes` aborts the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

std::optional<std::string> Escape(CURL* easy, const std::string& text) {
  char* escaped = Api().easy_escape(easy, text.data(), static_cast<int>(text.size()));
  if (!escaped) return std::nullopt;
  std::string result(escaped);
  Api().free(escaped);
  return result;
}

std::optional<std::string> EncodeForm(CURL* easy, const WebFormFields& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    const auto escapedName = Escape(easy, name);
    const auto escapedValue = Escape(easy, value);
    if (!escapedName || !escapedValue) return std::nullopt;
    if (!form.empty()) form += '&';
    form += *escapedName + '=' + *escapedValue;
  }
  return form;
}

// At least a millisecond: zero would mean no limit to curl.
long Milliseconds(float seconds) { return std::max(1L, std::lround(seconds * 1000.f)); }

// Returns an error text, or nothing when the handle is ready to run.
std::optional<std::string> Configure(Transfer& transfer) {
  CURL* easy = transfer.easy;
  const WebRequestOptions& options = transfer.request.options;
  // The protocol limits guard every later hop; a transfer never runs without them.
  if (Api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
      Api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK) {
    return "this libcurl cannot restrict its protocols to http and https";
  }
  // curl reads the address up to its first NUL: anything but a whole web address would be cut.
  transfer.origin = WebAddress::Parse(transfer.request.url);
  if (!transfer.origin) return "refused: not a whole http or https address";
  Api().easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
  Api().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  Api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals would hit whatever thread the game runs
  // Redirects are followed here, not by curl, which would follow them anywhere and turn a POST into
  // a GET on 301, 302 and 303.
  Api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  Api().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  Api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
  // Refuses an announced oversize body before it is read; the write callback catches the rest.
  const auto maxFileSize = static_cast<curl_off_t>(std::min<size_t>(options.maxBodyBytes, INT64_MAX));
  Api().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxFileSize);
  Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  Api().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  Api().easy_setopt(easy, CURLOPT_USERAGENT, "Emberglen");
  if (transfer.request.method == WebTransferRequest::Method::PostForm) {
    auto form = EncodeForm(easy, transfer.request.fields);
    if (!form) return "could not encode the form fields";
    transfer.postBody = std::move(*form);
    Api().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody.size()));
    Api().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
  }
  return std::nullopt;
}

WebResult ResultOf(Transfer& transfer, CURLcode code) {
  WebResult result;
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "response body larger than " + std::to_string(transfer.request.options.maxBodyBytes) + " bytes";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = code == CURLE_OPERATION_TIMEDOUT ? "timed out" : Api().easy_strerror(code);
    if (transfer.errorBuffer[0] != '\0') result.error += std::string(" (") + transfer.errorBuffer + ")";
    return result;
  }
  long status = 0;
  Api().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  result.ok = status >= 200 && status < 300;
  if (!result.ok) result.error = "HTTP " + std::to_string(status);
  result.body = std::move(transfer.body);
  return result;
}

WebResult Failure(std::string error) { return WebResult{false, 0, std::move(error), {}}; }

// Where a finished transfer is redirected to, when it is a redirect. Sets `error` when it is one
// that is not followed.
std::optional<std::string> RedirectTarget(Transfer& transfer, CURLcode code, std::string& error) {
  if (code != CURLE_OK || transfer.tooLarge) return std::nullopt;
  long status = 0;
  Api().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  if (status < 300 || status > 399 || Api().easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
      !location) {
    return std::nullopt;
  }
  const std::string target = location;
  const std::optional<WebAddress> address = WebAddress::Parse(target);
  if (!address || !address->SameOrigin(*transfer.origin)) {
    error = "redirect refused: it leads off " + transfer.origin->scheme + "://" + transfer.origin->host + ":" +
            std::to_string(transfer.origin->port);
    return std::nullopt;
  }
  if (transfer.redirects >= kMaxRedirects) {
    error = "redirect refused: more than " + std::to_string(kMaxRedirects) + " in a row";
    return std::nullopt;
  }
  return target;
}

}  // namespace

struct CurlWebClient::Worker {
  std::mutex mutex;
  // Set by the worker once it has opened the library; cleaned up once the worker has ended.
  CURLM* multi = nullptr;
  bool unavailable = false;
  std::vector<std::unique_ptr<Transfer>> queued;
  bool stopping = false;
  std::thread thread;

  // Worker thread only.
  std::vector<std::unique_ptr<Transfer>> active;

  void Run() {
    if (!Open()) return;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        starting.swap(queued);
      }
      for (auto& transfer : starting) Start(std::move(transfer));
      int running = 0;
      Api().multi_perform(multi, &running);
      FinishDone();
      // Wakes early for curl's own timers and for Submit and the destructor (curl_multi_wakeup).
      Api().multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    for (auto& transfer : active) Api().multi_remove_handle(multi, transfer->easy);
    active.clear();
  }

  // Without the library every transfer, queued or to come, fails at once.
  bool Open() {
    CURLM* opened = Curl() ? Api().multi_init() : nullptr;
    std::vector<std::unique_ptr<Transfer>> refused;
    {
      std::lock_guard lock(mutex);
      multi = opened;
      unavailable = !opened;
      if (unavailable) refused.swap(queued);
    }
    for (auto& transfer : refused) transfer->done(Failure("could not start libcurl"));
    return opened != nullptr;
  }

  void Start(std::unique_ptr<Transfer> transfer) {
    transfer->easy = Api().easy_init();
    if (!transfer->easy) return transfer->done(Failure("could not create a curl handle"));
    if (auto error = Configure(*transfer)) return transfer->done(Failure(std::move(*error)));
    if (Api().multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      return transfer->done(Failure("could not start the transfer"));
    }
    active.push_back(std::move(transfer));
  }

  // The same handle again, at the new address: the method and the form it posts stay as they were.
  void Redirect(std::unique_ptr<Transfer> transfer, std::string target) {
    ++transfer->redirects;
    transfer->request.url = std::move(target);
    transfer->body.clear();
    Api().easy_setopt(transfer->easy, CURLOPT_URL, transfer->request.url.c_str());
    if (Api().multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      return transfer->done(Failure("could not follow the redirect"));
    }
    active.push_back(std::move(transfer));
  }

  void FinishDone() {
    int left = 0;
    while (CURLMsg* message = Api().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with the handle's removal; keep what it says first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      const auto it = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
      if (it == active.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(*it);
      active.erase(it);
      Api().multi_remove_handle(multi, easy);
      std::string refused;
      if (std::optional<std::string> target = RedirectTarget(*transfer, code, refused)) {
        Redirect(std::move(transfer), std::move(*target));
      } else {
        transfer->done(refused.empty() ? ResultOf(*transfer, code) : Failure(std::move(refused)));
      }
    }
  }
};

CurlWebClient::CurlWebClient() : worker_(std::make_unique<Worker>()) {}

CurlWebClient::~CurlWebClient() {
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
    multi = worker_->multi;
  }
  if (!worker_->thread.joinable()) return;
  if (multi) Api().multi_wakeup(multi);
  worker_->thread.join();
  if (worker_->multi) Api().multi_cleanup(worker_->multi);
}

void CurlWebClient::Submit(WebTransferRequest request, Completion done) {
  CURLM* multi = nullptr;
  bool queued = false;
  {
    std::lock_guard lock(worker_->mutex);
    if (!worker_->unavailable) {
      queued = true;
      worker_->queued.push_back(std::make_unique<Transfer>(std::move(request), std::move(done)));
      if (!worker_->thread.joinable()) worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
      multi = worker_->multi;
    }
  }
  if (!queued) return done(Failure("could not start libcurl"));
  // A worker still opening the library finds the transfer queued when it starts.
  if (multi) Api().multi_wakeup(multi);
}

}  // namespace engine
