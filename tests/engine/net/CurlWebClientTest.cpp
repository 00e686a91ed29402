#include "engine/backend/curl/CurlWebClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using testing::HttpReply;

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
    auto future = promise.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    const Finished finished = future.get();
    EXPECT_EQ(finished.result.ok, c.ok) << finished.result.error;
    EXPECT_NE(finished.thread, std::this_thread::get_id());
    if (!c.ok) {
      EXPECT_THAT(finished.result.error, HasSubstr("protocol"));
    }
  }
  EXPECT_EQ(server.connections(), 1);
}

TEST(CurlWebClient, DestroyingItDropsUnfinishedTransfersPromptly) {
  testing::LocalHttpServer server;
  server.Route("/silent", HttpReply::Silent());
  std::atomic<int> completions = 0;
  auto client = std::make_unique<CurlWebClient>();
  for (int i = 0; i < 3; ++i) client->Submit(GetOf(server.Url("/silent")), [&](WebResult) { ++completions; });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (server.requests().size() < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.requests().size(), 3u);

  const auto start = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
