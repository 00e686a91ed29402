/*
 * Runs WebRequest end to end against a LocalHttpServer on loopback. Transfers proceed in real time
 * on their own, but results show up when a frame is stepped, so tests step in a loop with a
 * deadline or hold back steps on purpose. What the client did is judged from both sides: the
 * result and log in the engine, and the requests and connections the server recorded.
 */
#include "engine/net/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Clock = std::chrono::steady_clock;
using testing::HttpReply;

struct Host : Behaviour {};

class WebRequests : public testing::EngineFixture {
 protected:
  // Real transfers take real time, while headless frames take none.
  bool StepUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 5s) {
    // Bounded by wall-clock time, so a transfer that never ends fails the test instead of hanging
    // it.
    const auto deadline = Clock::now() + limit;
    while (!request.isDone() && Clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
    return request.isDone();
  }

  int WarningCount() const {
    int count = 0;
    for (const auto& line : logLines()) count += line.starts_with("warning: web request") ? 1 : 0;
    return count;
  }

  // gtest builds a new fixture for each test, so routes, recorded requests and the connection
  // count start empty.
  testing::LocalHttpServer server_;
};

// Gives 256 bytes per repeat, among them NUL, CR, LF and values that are not valid UTF-8, so text
// handling anywhere on the way would show.
std::string AllByteValues(int repeats) {
  std::string bytes;
  for (int r = 0; r < repeats; ++r) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  return bytes;
}

// On Linux /proc/self/task has one entry per thread of the process.
size_t ThreadCount() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST_F(WebRequests, PostSendsFormFieldsThatArriveDecodedIntact) {
  server_.Route("/scores", HttpReply::Ok("thanks"));
  // Covers separators, a literal %20, a lone %, UTF-8, an empty value, a line break and a repeated
  // name. If the plus sign or %20 were sent unescaped, decoding would turn it into a space.
  const WebFormFields fields = {{"name", "Ada Lovelace"},
                                {"note", "a&b=c+d%20e/?#\xC3\xBC 100%"},
                                {"empty", ""},
                                {"odd key&=", "line\r\nbreak"},
                                {"name", "again"}};
  const WebRequest request = WebRequest::Post(server_.Url("/scores"), fields);
  ASSERT_TRUE(StepUntilDone(request));

  EXPECT_TRUE(request.result().ok) << request.result().error;
  EXPECT_EQ(request.result().status, 200);
  EXPECT_EQ(request.result().body, "thanks");
  const auto received = server_.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  // Compares whole lists, so the order of fields and both "name" entries must survive.
  EXPECT_EQ(testing::DecodeForm(received[0].body), fields);
}

TEST_F(WebRequests, GetDownloadsBinaryBytesIntactAlsoAfterARedirect) {
  // 64 times 256 makes 16384 bytes, more than the server or client is likely to pass on in one
  // piece.
  const std::string bytes = AllByteValues(64);
  server_.Route("/picture.png", HttpReply::Ok(bytes));
  server_.Route("/moved", HttpReply::Redirect("/picture.png"));
  for (const char* path : {"/picture.png", "/moved"}) {
    SCOPED_TRACE(path);
    const WebRequest request = WebRequest::Get(server_.Url(path));
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_TRUE(request.result().ok) << request.result().error;
    EXPECT_EQ(request.result().status, 200);
    EXPECT_EQ(request.result().body.size(), bytes.size());
    // A plain == inside EXPECT_TRUE keeps a failure from printing 16 KB of binary.
    EXPECT_TRUE(request.result().body == bytes);
  }
  // The last request is the one that followed the redirect.
  EXPECT_EQ(server_.requests().back().method, "GET");
}

TEST_F(WebRequests, FailuresAreReportedInTheResultWithOneLogLine) {
  server_.Route("/missing", HttpReply::Status(404, "no such page"));
  server_.Route("/broken", HttpReply::Status(500, "oops"));
  server_.Route("/loop", HttpReply::Redirect("/loop"));
  server_.Route("/to-file", HttpReply::Redirect("file:///etc/hostname"));
  // Points at this server's own port, so a client that did follow it would show up in the
  // connection count.
  server_.Route("/to-ftp", HttpReply::Redirect("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x"));
  struct Case {
    std::string url;
    int status;
    // Matched as a part of the message, not the whole.
    std::string error;
    std::string body;
  };
  const Case cases[] = {
      {server_.Url("/missing"), 404, "HTTP 404", "no such page"},
      {server_.Url("/broken"), 500, "HTTP 500", "oops"},
      {server_.Url("/loop"), 0, "redirect refused", ""},
      {server_.Url("/to-file"), 0, "redirect refused", ""},
      {server_.Url("/to-ftp"), 0, "redirect refused", ""},
  };
  int expectedWarnings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebRequest request = WebRequest::Get(c.url);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_FALSE(request.result().ok);
    EXPECT_EQ(request.result().status, c.status);
    EXPECT_THAT(request.result().error, HasSubstr(c.error));
    EXPECT_EQ(request.result().body, c.body);
    // One more warning than before for each case: a missing line fails here, and so does a doubled
    // one.
    EXPECT_EQ(WarningCount(), ++expectedWarnings);
  }
  EXPECT_TRUE(LogContains("web request GET " + server_.Url("/missing") + " failed: HTTP 404"));
  // One each for the 404 and the 500, four for the loop (the first request and three redirects),
  // and one each for the file and ftp redirects, whose targets are never contacted: 8 in all.
  EXPECT_EQ(server_.connections(), 1 + 1 + 4 + 1 + 1) << "three redirects at most, none off the first address";
}

TEST_F(WebRequests, ARefusedPortIsATransferFailure) {
  // A port that was listening a moment ago and no longer is.
  std::string url;
  {
    testing::LocalHttpServer gone;
    // Only the text leaves the block; the server's destructor closes the port before the request
    // is made.
    url = gone.Url("/");
  }
  const WebRequest request = WebRequest::Get(url);
  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_FALSE(request.result().ok);
  // Status 0 stands for no usable HTTP response.
  EXPECT_EQ(request.result().status, 0);
  EXPECT_THAT(request.result().error, HasSubstr("connect"));
}

TEST_F(WebRequests, OnlyHttpAndHttpsAddressesAreSent) {
  const std::string port = std::to_string(server_.port());
  // Besides other schemes, this has an address with no scheme, one with a raw space in its path,
  // and an empty one. Those with a port use the server's, so an attempt to connect would be
  // counted.
  const std::string urls[] = {"ftp://127.0.0.1:" + port + "/x", "file:///etc/hostname", "gopher://127.0.0.1:" + port,
                              "127.0.0.1:" + port + "/", "http://127.0.0.1:" + port + "/a b", ""};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const WebRequest request = WebRequest::Post(url, {{"a", "b"}});
    EXPECT_FALSE(request.isDone()) << "even a refusal arrives with the next frame";
    // A single step without waiting is enough, since no transfer has to run.
    Step();
    ASSERT_TRUE(request.isDone());
    EXPECT_FALSE(request.result().ok);
    EXPECT_THAT(request.result().error, HasSubstr("not an http or https address"));
  }
  EXPECT_EQ(server_.connections(), 0);
}

TEST_F(WebRequests, ABodyOverTheSizeCapAbortsTheTransfer) {
  struct Case {
    size_t cap;  // 0: the default
    size_t size;
    // With a length the client can tell from the headers that the body is too large; without one
    // it finds out while bytes come in. Both ways must give the same error.
    bool sendLength;
    bool ok;
  };
  // 16777216 bytes; the last case sends one byte more and leaves the option untouched, which pins
  // the default.
  constexpr size_t kDefaultCap = 16u * 1024u * 1024u;
  const Case cases[] = {
      {1000, 1001, true, false},
      {1000, 1001, false, false},
      {1000, 1000, true, true},
      {1000, 1000, false, true},
      {0, kDefaultCap + 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cap " << c.cap << " size " << c.size << " length " << c.sendLength);
    HttpReply reply = HttpReply::Ok(std::string(c.size, 'x'));
    reply.sendLength = c.sendLength;
    // Replaces the reply of the previous case under the same path.
    server_.Route("/big", reply);
    WebRequestOptions options;
    if (c.cap != 0) options.maxBodyBytes = c.cap;
    const WebRequest request = WebRequest::Get(server_.Url("/big"), options);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.result().ok, c.ok) << request.result().error;
    if (c.ok) {
      EXPECT_EQ(request.result().body.size(), c.size);
    } else {
      EXPECT_EQ(request.result().error,
                "response body larger than " + std::to_string(c.cap ? c.cap : kDefaultCap) + " bytes");
      // Bytes received before the abort are not handed out as a partial body.
      EXPECT_THAT(request.result().body, IsEmpty());
    }
  }
}

TEST_F(WebRequests, AServerThatNeverAnswersTimesOut) {
  server_.Route("/silent", HttpReply::Silent());
  WebRequestOptions options;
  // Well below the 5 seconds the server allows an exchange and the 4 seconds of the wait below, so
  // the client's own timeout is what ends the request.
  options.timeoutSeconds = 1.f;
  const auto start = Clock::now();
  const WebRequest request = WebRequest::Get(server_.Url("/silent"), options);
  ASSERT_TRUE(StepUntilDone(request, 4s));
  const auto took = Clock::now() - start;
  EXPECT_FALSE(request.result().ok);
  EXPECT_EQ(request.result().status, 0);
  EXPECT_THAT(request.result().error, HasSubstr("timed out"));
  // The margins around 1 second allow for timer rounding below and a busy machine above.
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 2500ms);
}

TEST_F(WebRequests, CompletionsArriveOnTheMainThreadAtTheStartOfAFrame) {
  server_.Route("/ping", HttpReply::Ok("pong"));
  // Empty until the callback runs, so a callback that never came cannot pass for one on this
  // thread.
  std::optional<std::thread::id> calledOn;
  int calls = 0, calledInFrame = -1;
  WebRequest request = WebRequest::Get(server_.Url("/ping"));
  request.OnComplete([&](const WebResult& result) {
    calledOn = std::this_thread::get_id();
    calledInFrame = Time::frameCount();
    ++calls;
    EXPECT_EQ(result.body, "pong");
  });
  const auto deadline = Clock::now() + 5s;
  while (server_.requests().empty() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  // The loop above shows the server has the request; this pause lets the answer arrive and the
  // transfer finish. No frame is stepped meanwhile, so the result must stay hidden.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(request.isDone()) << "nothing changes between frames";
  EXPECT_EQ(calls, 0);

  // One step has to deliver it, which shows it was ready and waiting for the frame.
  Step();
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(calledInFrame, Time::frameCount());

  bool lateCalled = false;
  request.OnComplete([&](const WebResult& result) { lateCalled = result.ok; });
  EXPECT_TRUE(lateCalled) << "a callback added after the end runs at once";
  // Further frames must not call the first callback again.
  Step(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebRequests, ARoutineAwaitsARequestAndResumesInTheFrameItEnds) {
  server_.Route("/profile", HttpReply::Ok(AllByteValues(2)));
  struct Outcome {
    bool finished = false;
    WebResult result;
    int completedFrame = -1, resumedFrame = -1, againFrame = -1;
  } outcome;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  // Address and outcome are parameters, not captures: the coroutine keeps its parameters in its
  // own frame, while captures would die with this temporary lambda at the end of the statement,
  // before the routine resumes.
  host->StartCoroutine([](std::string url, Outcome& out) -> Coroutine {
    WebRequest request = WebRequest::Get(url);
    request.OnComplete([&out](const WebResult&) { out.completedFrame = Time::frameCount(); });
    out.result = co_await request;
    out.resumedFrame = Time::frameCount();
    // Awaits the same request a second time, now finished; it must give the same result without
    // suspending for a frame.
    const WebResult again = co_await request;
    out.againFrame = Time::frameCount();
    out.finished = again.body == out.result.body;
  }(server_.Url("/profile"), outcome));

  const auto deadline = Clock::now() + 5s;
  while (!outcome.finished && Clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(outcome.finished);
  EXPECT_TRUE(outcome.result.ok) << outcome.result.error;
  EXPECT_TRUE(outcome.result.body == AllByteValues(2));
  EXPECT_EQ(outcome.resumedFrame, outcome.completedFrame);
  EXPECT_EQ(outcome.againFrame, outcome.resumedFrame) << "a finished request does not wait a frame";
}

TEST_F(WebRequests, ADroppedHandleStillCompletesAndShutdownAbortsWhatIsInFlight) {
  server_.Route("/ping", HttpReply::Ok("pong"));
  server_.Route("/silent", HttpReply::Silent());
  // Taken before the first request, so a worker thread started for transfers is not part of the
  // baseline.
  const size_t threadsBefore = ThreadCount();

  bool firedAndForgotten = false;
  // The returned handle is a temporary, gone at the end of this statement while the transfer is
  // still under way.
  WebRequest::Post(server_.Url("/ping"), {{"k", "v"}}).OnComplete([&](const WebResult& r) { firedAndForgotten = r.ok; });
  // The dropped request has no handle to wait on, so this later one gives the loop something to
  // watch.
  const WebRequest probe = WebRequest::Get(server_.Url("/ping"));
  ASSERT_TRUE(StepUntilDone(probe));
  EXPECT_TRUE(firedAndForgotten);

  bool staleCalled = false;
  WebRequest::Get(server_.Url("/silent")).OnComplete([&](const WebResult&) { staleCalled = true; });
  const auto deadline = Clock::now() + 5s;
  while (server_.requests().size() < 3 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  // Two pings and the silent one: the third has reached the server and will get no answer, so it
  // is surely in flight when the engine restarts.
  ASSERT_EQ(server_.requests().size(), 3u);

  const auto start = Clock::now();
  RestartEngine();
  EXPECT_LT(Clock::now() - start, 500ms) << "an unanswered transfer must not hold up shutdown";
  EXPECT_EQ(ThreadCount(), threadsBefore) << "the worker is joined with its engine";
  // Frames of the new engine must not deliver a callback registered with the old one.
  Step(5);
  EXPECT_FALSE(staleCalled);
}

}  // namespace
}  // namespace engine
