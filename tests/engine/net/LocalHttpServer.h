/*
 * Small HTTP server for tests, plus a form decoder to check what a client posted. The test thread
 * sets replies with Route and reads back requests and connection counts, while one worker thread
 * accepts a connection, reads the request, records it, looks up the reply by path and sends it.
 * Routes and recorded requests are shared between the two threads under one mutex. Socket waits
 * also watch a wake pipe, so Stop can interrupt the worker wherever it is waiting and then join
 * it.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

struct HttpRequest {
  std::string method;
  // As sent on the request line, query included; routing cuts the query off, the record keeps it.
  std::string target;
  // A header sent twice keeps its last value.
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool sendLength = true;  // false: the body ends when the connection closes
  bool hold = false;       // read the request, never answer; the connection stays open until Stop

  static HttpReply Status(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
  }
  static HttpReply Ok(std::string body) { return Status(200, std::move(body)); }
  // The location goes out exactly as given, so it may be a bare path or name another scheme, which
  // lets tests provoke redirects a client should refuse.
  static HttpReply Redirect(std::string location) {
    HttpReply reply = Status(302, "");
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
  }
  static HttpReply Silent() {
    HttpReply reply;
    reply.hold = true;
    return reply;
  }
};

// Decodes an application/x-www-form-urlencoded body the way a web server would.
inline std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body) {
  // Runs on names and values after the split, so an encoded %26 or %3D turns into data and not
  // into a separator. A % without two hex digits after it is kept literally: "100%" stays "100%".
  auto decode = [](std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        // The hex check above keeps stoi from throwing. "%2B" gives 0x2B, a plus sign, which is
        // not read again as a space because i moves past it.
        out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> fields;
  // Order and repeated names are kept. "a=1&b" gives (a, 1) and (b, empty); a trailing & adds no
  // field, since the rest is then empty and the loop ends.
  while (!body.empty()) {
    const size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    // The first = ends the name, so further ones belong to the value.
    const size_t eq = pair.find('=');
    fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1)));
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
  }
  return fields;
}

// HTTP/1.1 on 127.0.0.1, an ephemeral port, one connection at a time on its own thread, with
// replies set per path. Bounded: every socket wait has a deadline and the server stops by itself
// after a while even if a test forgets it.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one, so tests
    // running side by side do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
      throw std::runtime_error("local http server: could not listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the port and the wake pipe are set, because Run uses members without
    // waiting for the constructor. A client may connect even earlier: the kernel queues
    // connections from listen on.
    thread_ = std::thread([this] { Run(); });
  }

  ~LocalHttpServer() {
    // The worker must be joined before the descriptors close, or it could poll a closed number or
    // one already reused.
    Stop();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // May be called again: after the join the thread is no longer joinable and the call returns at
  // once. The listening socket stays open until the destructor.
  void Stop() {
    if (!thread_.joinable()) return;
    const char byte = 1;
    // The byte is never read, so the pipe stays readable and later calls to Wait fail too. That
    // ends the current exchange first and then the accept loop.
    [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
    thread_.join();
  }

  uint16_t port() const { return port_; }
  std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

  // Paths without a reply get 404.
  void Route(std::string path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(reply);
  }

  // Returns a copy, since the worker may append while the caller looks through the list.
  std::vector<HttpRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Counts accepted connections, including those that never send a complete request, so it can
  // exceed the number of recorded requests.
  int connections() const { return connections_; }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kLifetime = std::chrono::seconds(30);
  static constexpr auto kSocketDeadline = std::chrono::seconds(5);

  // Waits for `events` on `fd` until `deadline` or Stop; false when neither the socket nor time allows.
  bool Wait(int fd, short events, Clock::time_point deadline) const {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fds[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
      // Sleeps at most 100 ms at a time, then works out the remaining time again. A poll that
      // times out leaves both revents at 0 and the loop goes on.
      if (::poll(fds, 2, static_cast<int>(std::min<long long>(left, 100))) < 0) return false;
      if (fds[1].revents != 0) return false;
      // Errors and hang-ups count as ready too; the recv or send that follows finds out which it
      // was.
      if (fds[0].revents != 0) return true;
    }
  }

  void Run() {
    const auto end = Clock::now() + kLifetime;
    // Unanswered connections are set aside here, so a silent route does not keep the worker from
    // serving the next client.
    std::vector<int> held;
    while (Wait(listener_, POLLIN, end)) {
      // Non-blocking, so a recv or send after a misleading wake-up returns EAGAIN instead of
      // blocking past its deadline.
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client < 0) continue;
      ++connections_;
      if (Serve(client)) {
        held.push_back(client);
      } else {
        ::close(client);
      }
    }
    for (int fd : held) ::close(fd);
  }

  // Returns true when the connection is to be held open unanswered.
  bool Serve(int fd) {
    // One deadline covers the whole exchange, reading and answering together, so a slow client
    // cannot stretch it by sending little by little.
    const auto deadline = Clock::now() + kSocketDeadline;
    std::string data;
    size_t headEnd = std::string::npos;
    // Searches all data received so far, which also finds an end marker split across two reads.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive(fd, data, deadline)) return false;
    }
    HttpRequest request = ParseHead(data.substr(0, headEnd));
    // What remains is the start of the body, which often arrives in the same read as the head.
    data.erase(0, headEnd + 4);
    // A client that sent this header may hold its body back until it gets the interim answer, so
    // it must go out before the body is read. The [] lookup adds an empty "expect" entry to the
    // recorded headers when there was none.
    if (request.headers["expect"] == "100-continue") Send(fd, "HTTP/1.1 100 Continue\r\n\r\n", deadline);
    // Without a Content-Length the request is taken to have no body.
    const size_t length = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    while (data.size() < length) {
      if (!Receive(fd, data, deadline)) return false;
    }
    request.body = data.substr(0, length);
    HttpReply reply;
    {
      std::lock_guard lock(mutex_);
      const std::string path = request.target.substr(0, request.target.find('?'));
      const auto it = routes_.find(path);
      // Copied under the lock, so Route may replace the reply while this one is still being sent.
      reply = it != routes_.end() ? it->second : HttpReply::Status(404, "no such page");
      // Recorded before the answer goes out, so a test that has seen the response also finds its
      // request. Held and 404 requests are recorded as well.
      requests_.push_back(std::move(request));
    }
    if (reply.hold) return true;
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) response += name + ": " + value + "\r\n";
    if (reply.sendLength) response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    // Announces the close because a connection serves a single request; without a Content-Length
    // the close is also what marks the end of the body.
    response += "Connection: close\r\n\r\n" + reply.body;
    Send(fd, response, deadline);
    ::shutdown(fd, SHUT_WR);
    return false;
  }

  bool Receive(int fd, std::string& data, Clock::time_point deadline) const {
    if (!Wait(fd, POLLIN, deadline)) return false;
    char buffer[4096];
    const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
    if (got > 0) data.append(buffer, static_cast<size_t>(got));
    // Zero bytes means the client has closed its side, which ends the exchange; EAGAIN means try
    // again, and the caller's loop does so.
    return got > 0 || (got < 0 && errno == EAGAIN);
  }

  // Stops early when the client goes away, as one does when it aborts a transfer.
  void Send(int fd, std::string_view data, Clock::time_point deadline) const {
    while (!data.empty() && Wait(fd, POLLOUT, deadline)) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
      // end the test process.
      const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno != EAGAIN) return;
      if (sent > 0) data.remove_prefix(static_cast<size_t>(sent));
    }
  }

  // Expects the head without its closing blank line. For "GET /a HTTP/1.1" the spaces are at 3 and
  // 6, so the method is "GET" and the target is the 2 characters from 4, "/a".
  static HttpRequest ParseHead(const std::string& head) {
    HttpRequest request;
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t space1 = first.find(' ');
    const size_t space2 = first.find(' ', space1 + 1);
    request.method = first.substr(0, space1);
    request.target = first.substr(space1 + 1, space2 - space1 - 1);
    while (lineEnd != std::string::npos) {
      const size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      const size_t valueStart = line.find_first_not_of(' ', colon + 1);
      request.headers[name] = valueStart == std::string::npos ? "" : line.substr(valueStart);
    }
    return request;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 302: return "Found";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return "Status";
    }
  }

  int listener_ = -1;
  // Read end first, polled by Wait; Stop writes to the second.
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
  // Guards routes_ and requests_; mutable so that the const requests() can lock it.
  mutable std::mutex mutex_;
  std::map<std::string, HttpReply> routes_;
  std::vector<HttpRequest> requests_;
  // Atomic because the worker increments it while tests read it without the lock.
  std::atomic<int> connections_ = 0;
};

// An address on loopback where nothing listens: a server's, once that server is gone, so a
// connection is refused.
inline std::string ClosedLoopbackUrl(std::string_view path) {
  LocalHttpServer gone;
  // The text is built before the destructor closes the listener, so the port is already free when
  // the caller gets the address.
  return gone.Url(path);
}

}  // namespace engine::testing
