/*
 * Runs CurlWebClient against small HTTP servers on the loopback address. Submit returns at once
 * and hands the result to a callback on another thread, so the tests carry results back through a
 * promise, mostly by way of Fetch. The servers count connections and record requests, which shows
 * not only that a transfer was refused but that nothing was sent. The cases cover address checks,
 * redirects, and destruction with transfers still open.
 */
#include "engine/backend/curl/CurlWebClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <chrono>
#include <future>
#include <thread>

#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using testing::HttpReply;

// Carries the thread id along with the result, so the test can compare it with its own thread.
struct Finished {
  WebResult result;
  std::thread::id thread;
};

WebTransferRequest GetOf(std::string url) { return {WebTransferRequest::Method::Get, std::move(url), {}, {}}; }

TEST(CurlWebClient, CompletesOnItsOwnThreadAndRefusesOtherProtocolsItself) {
  testing::LocalHttpServer server;
  server.Route("/ping", HttpReply::Ok("pong"));
  CurlWebClient client;
  const std::string port = std::to_string(server.port());
  struct Case {
    std::string url;
    bool ok;
  };
  // Past the engine's address check: the transport holds the line on its own.
  for (const Case& c : {Case{server.Url("/ping"), true}, Case{"ftp://127.0.0.1:" + port + "/", false},
                        Case{"dict://127.0.0.1:" + port + "/", false}, Case{"file:///etc/hostname", false}}) {
    SCOPED_TRACE(c.url);
    std::promise<Finished> promise;
    client.Submit(GetOf(c.url), [&promise](WebResult result) {
      promise.set_value({std::move(result), std::this_thread::get_id()});
    });
    // Taking the future after Submit is fine: the promise keeps a value that was set earlier.
    auto future = promise.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    const Finished finished = future.get();
    EXPECT_EQ(finished.result.ok, c.ok) << finished.result.error;
    EXPECT_NE(finished.thread, std::this_thread::get_id());
    if (!c.ok) {
      EXPECT_THAT(finished.result.error, HasSubstr("not a whole http or https address"));
    }
  }
  // The ftp and dict addresses name this server's port, so an attempt to reach them would raise
  // the count above the single good fetch.
  EXPECT_EQ(server.connections(), 1);
}

// Makes a transfer blocking. If nothing completes within 5 seconds it returns a failure whose text
// matches none of the expected errors, so the calling test fails instead of hanging.
WebResult Fetch(CurlWebClient& client, WebTransferRequest request) {
  std::promise<WebResult> promise;
  client.Submit(std::move(request), [&promise](WebResult result) { promise.set_value(std::move(result)); });
  auto future = promise.get_future();
  if (future.wait_for(5s) != std::future_status::ready) return WebResult{false, 0, "no completion", {}};
  return future.get();
}

HttpReply RedirectWith(int status, std::string location) {
  HttpReply reply = HttpReply::Status(status, "");
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

TEST(CurlWebClient, AnAddressCurlWouldCutShortIsNeverFetched) {
  testing::LocalHttpServer server;
  server.Route("/ok", HttpReply::Ok("probe"));
  CurlWebClient client;
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the string. Read as a C string, the first address
  // would end at /ok, which the server answers, so a shortened fetch would show up as a success.
  for (const std::string& url : {server.Url("/ok") + "\0/../elsewhere"s, server.Url("/ok\r\nX: y"),
                                 server.Url("/o k"), "http://user@127.0.0.1:" + std::to_string(server.port()) + "/ok"}) {
    // Prints control characters escaped, so the trace stays readable.
    SCOPED_TRACE(::testing::PrintToString(url));
    const WebResult result = Fetch(client, GetOf(url));
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("not a whole http or https address"));
  }
  EXPECT_EQ(server.connections(), 0);
}

// Every method and redirect status: the form arrives at the redirect's target as it was sent.
TEST(CurlWebClient, ARedirectWithinTheOriginKeepsTheMethodAndTheForm) {
  testing::LocalHttpServer server;
  server.Route("/done", HttpReply::Ok("landed"));
  for (const int status : {301, 302, 303, 307, 308}) {
    server.Route("/from" + std::to_string(status), RedirectWith(status, "/done"));
  }
  CurlWebClient client;
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    const size_t before = server.requests().size();
    const WebResult result = Fetch(client, {WebTransferRequest::Method::PostForm,
                                            server.Url("/from" + std::to_string(status)), {{"age", "7"}}, {}});
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "landed");
    const auto requests = server.requests();
    // Two new requests: the one that was redirected and the one that landed. Comparing with the
    // count from before lets all statuses share one server.
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests.back().target, "/done");
    EXPECT_EQ(requests.back().method, "POST");
    EXPECT_EQ(requests.back().body, "age=7");
  }
}

TEST(CurlWebClient, ARedirectOffTheOriginOrOneTooManyIsRefused) {
  testing::LocalHttpServer server;
  testing::LocalHttpServer other;
  other.Route("/stolen", HttpReply::Ok("elsewhere"));
  const std::string port = std::to_string(server.port());
  struct Case {
    const char* name;
    std::string location;
    int connections;  // to `server`, the first included
  };
  // Only the last case stays within the origin. Its page redirects to itself: the first request
  // and three followed redirects make 4 connections, and the next redirect is refused.
  const Case cases[] = {
      {"another port", other.Url("/stolen"), 1},
      {"another scheme", "https://127.0.0.1:" + port + "/a", 1},
      {"another host name", "http://localhost:" + port + "/a", 1},
      {"another protocol", "ftp://127.0.0.1:" + port + "/a", 1},
      {"a local file", "file:///etc/hostname", 1},
      {"a user name", "http://x@127.0.0.1:" + port + "/a", 1},
      {"a loop", "/start", 4},
  };
  CurlWebClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the route of the previous case.
    server.Route("/start", RedirectWith(307, c.location));
    const int before = server.connections();
    const WebResult result = Fetch(client, {WebTransferRequest::Method::PostForm, server.Url("/start"), {{"a", "b"}}, {}});
    EXPECT_FALSE(result.ok);
    // A refused redirect reports no HTTP status, not the 307 it came with.
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, HasSubstr("redirect refused"));
    EXPECT_EQ(server.connections() - before, c.connections);
  }
  // The target on the second server exists and would have answered, so a count of zero shows the
  // redirect was never followed.
  EXPECT_EQ(other.connections(), 0);
}

TEST(CurlWebClient, DestroyingItDropsUnfinishedTransfersPromptly) {
  testing::LocalHttpServer server;
  server.Route("/silent", HttpReply::Silent());
  // Atomic because completions would arrive on the client's thread.
  std::atomic<int> completions = 0;
  auto client = std::make_unique<CurlWebClient>();
  for (int i = 0; i < 3; ++i) client->Submit(GetOf(server.Url("/silent")), [&](WebResult) { ++completions; });
  // Waits until the server has seen all three requests, so the client is destroyed with transfers
  // really in flight.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (server.requests().size() < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.requests().size(), 3u);

  const auto start = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  // Dropped transfers don't call back at all, not even with an error.
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
