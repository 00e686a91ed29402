/*
 * Checks how the network status is found, passed to subscribers and logged. A test restarts the
 * manager with options for a local server, then steps frames while a worker probes in real time;
 * changes reach the handlers on the main thread during those frames. The last test starts the
 * whole application to see that its command line option arrives. The forced offline flag is static
 * and affects later managers, so it is cleared around the tests.
 */
#include "services/IRVManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using engine::testing::ClosedLoopbackUrl;
using engine::testing::HttpReply;
using Options = engine::InternetReachabilityVerifier::Options;
using Status = IRVManager::Status;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kPath = "/probe";
// The two spaces before the equals sign belong to the logged text, and lines are compared whole.
constexpr const char* kStatusLine = "InternetReachabilityVerifier.Status  = ";

// Probes every 0.02 s, so a test sees several in a short time. The interface check is replaced by
// a fixed yes, so the result does not depend on the network of the machine running the test.
Options ProbeOptions(std::string url) {
  Options options;
  options.probeURL = std::move(url);
  options.expectedBody = "success";
  options.intervalSeconds = 0.02f;
  options.timeoutSeconds = 1.f;
  options.interfaceUp = [] { return true; };
  return options;
}

class IRVManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    IRVManager::forceOffline = false;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    IRVManager::forceOffline = false;
  }

  // Restart replaces the options the manager began with. The manager is a singleton, so the
  // returned pointer is not the caller's to delete.
  IRVManager* Manager(Options options) {
    IRVManager* manager = IRVManager::Instance();
    manager->Restart(std::move(options));
    return manager;
  }

  // The worker takes real time while headless frames take none.
  bool StepUntilReal(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    const auto deadline = SteadyClock::now() + limit;
    while (!condition() && SteadyClock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
    return condition();
  }

  bool StepUntilStatus(IRVManager* manager, Status status) {
    return StepUntilReal([&] { return manager->CurrentNetStatus() == status; });
  }

  long LinesEqualTo(const std::string& line) const {
    return std::count(logLines().begin(), logLines().end(), line);
  }

  engine::testing::LocalHttpServer server_;
};

TEST_F(IRVManagerTest, SubscribersHearEachChangeOnceOnTheMainThreadUntilRemoved) {
  server_.Route(kPath, HttpReply::Ok("success"));
  IRVManager* manager = Manager(ProbeOptions(server_.Url(kPath)));
  EXPECT_EQ(manager->CurrentNetStatus(), Status::PendingVerification);
  // A status not yet known counts as reachable, as Mismatch and Error do further down; Offline
  // does not.
  EXPECT_TRUE(manager->IsNetworkReachable());
  const auto mainThread = std::this_thread::get_id();
  std::vector<Status> heard;
  bool offMainThread = false;
  const int id = manager->AddOnNetworkStateChangeFunction([&](Status status) {
    heard.push_back(status);
    // Collected with |= so that a single call on another thread is kept, whatever calls follow.
    offMainThread |= std::this_thread::get_id() != mainThread;
  });

  ASSERT_TRUE(StepUntilStatus(manager, Status::NetVerified));
  // More probes with the same answer are no news.
  const size_t probes = server_.requests().size();
  // Three more answers have to arrive, so the status had the chance to be reported again. The Step
  // after it delivers anything still waiting.
  ASSERT_TRUE(StepUntilReal([&] { return server_.requests().size() >= probes + 3; }));
  Step();
  EXPECT_THAT(heard, ElementsAre(Status::NetVerified));

  // The reply has the expected status but another body, as a sign-in page would, which gives
  // Mismatch and not Error.
  server_.Route(kPath, HttpReply::Ok("<html>Sign in to continue</html>"));
  ASSERT_TRUE(StepUntilStatus(manager, Status::Mismatch));
  EXPECT_TRUE(manager->IsNetworkReachable());
  EXPECT_THAT(heard, ElementsAre(Status::NetVerified, Status::Mismatch));

  manager->RemoveOnNetworkStateChangeFunction(id);
  server_.Route(kPath, HttpReply::Ok("success"));
  ASSERT_TRUE(StepUntilStatus(manager, Status::NetVerified));
  EXPECT_THAT(heard, ElementsAre(Status::NetVerified, Status::Mismatch));
  EXPECT_FALSE(offMainThread);

  // The manager's own handler logs every change, once.
  EXPECT_EQ(LinesEqualTo(std::string(kStatusLine) + "NetVerified"), 2);
  EXPECT_EQ(LinesEqualTo(std::string(kStatusLine) + "Mismatch"), 1);
  // The pending state is where the check begins and not a change, so it has no line.
  EXPECT_EQ(LinesEqualTo(std::string(kStatusLine) + "PendingVerification"), 0);
}

TEST_F(IRVManagerTest, AHandlerRemovedDuringAChangeIsNotCalledForIt) {
  Options options;
  // With no probe address set, an interface that is up is enough for NetVerified, so this test
  // needs no server.
  options.interfaceUp = [] { return true; };
  IRVManager* manager = Manager(options);
  std::vector<std::string> calls;
  // Both ids are captured by reference and filled in after the lambda is made. That works because
  // the handlers first run in a later Step, when both are known.
  int second = 0;
  int first = 0;
  first = manager->AddOnNetworkStateChangeFunction([&](Status) {
    calls.push_back("first");
    // The first handler removes the second and then itself while the manager is calling them. The
    // manager must cope with its list changing at that moment and must skip the second.
    manager->RemoveOnNetworkStateChangeFunction(second);
    manager->RemoveOnNetworkStateChangeFunction(first);
  });
  second = manager->AddOnNetworkStateChangeFunction([&](Status) { calls.push_back("second"); });
  ASSERT_TRUE(StepUntilStatus(manager, Status::NetVerified));
  EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(IRVManagerTest, AnErrorIsLoggedWithTheCheckersLastError) {
  IRVManager* manager = Manager(ProbeOptions(ClosedLoopbackUrl(kPath)));
  ASSERT_TRUE(StepUntilStatus(manager, Status::Error));
  const std::string error = manager->internetReachabilityVerifier->lastError();
  EXPECT_THAT(error, Not(IsEmpty()));
  const auto statusLine = std::find(logLines().begin(), logLines().end(), std::string(kStatusLine) + "Error");
  ASSERT_NE(statusLine, logLines().end());
  // The error has to be on the very next line, so the end is ruled out before that line is read.
  ASSERT_NE(statusLine + 1, logLines().end());
  EXPECT_EQ(*(statusLine + 1), "netStatusChanged() / error  = " + error);
  // An error is not Offline: the machine has a way out, the probe failed.
  EXPECT_TRUE(manager->IsNetworkReachable());
}

TEST_F(IRVManagerTest, OfflineFromTheCommandLineWinsOverAnyProbe) {
  server_.Route(kPath, HttpReply::Ok("success"));
  // Comes before the manager is first used, so it is already Offline before any frame. The handler
  // added below still hears of it, because the change is delivered in the next Step.
  IRVManager::StartChecking(true);
  IRVManager* manager = IRVManager::Instance();
  EXPECT_EQ(manager->CurrentNetStatus(), Status::Offline);
  std::vector<Status> heard;
  manager->AddOnNetworkStateChangeFunction([&](Status status) { heard.push_back(status); });
  Step();
  EXPECT_THAT(heard, ElementsAre(Status::Offline));
  EXPECT_TRUE(LogContains(std::string(kStatusLine) + "Offline"));

  manager->Restart(ProbeOptions(server_.Url(kPath)));
  // 100 ms is five probe intervals, so a checker that ignored the flag would have reached the
  // server by now.
  std::this_thread::sleep_for(100ms);
  Step(5);
  EXPECT_EQ(manager->CurrentNetStatus(), Status::Offline);
  EXPECT_FALSE(manager->IsNetworkReachable());
  EXPECT_THAT(server_.requests(), IsEmpty());
}

// The game itself, started as a player would with --offline.
TEST(IRVManagerStartUp, TheOfflineOptionReachesTheChecker) {
  const auto dataDir = engine::testing::MakeTempFolder("emberglen-irv");
  std::vector<std::string> lines;
  engine::Log::SetStderrEnabled(false);
  // Added before the application runs, since the line is logged during start-up. Each line is
  // copied, as the view may not be valid after the call.
  const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  std::vector<std::string> args{"emberglen", "--headless", "--offline", "--frames", "3", "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here on.
  for (std::string& arg : args) argv.push_back(arg.data());
  const int code = app::Main(static_cast<int>(argv.size()), argv.data());
  // The listener refers to the local list of lines, so it must be removed before that goes out of
  // scope.
  engine::Log::RemoveListener(listener);
  engine::Log::SetStderrEnabled(true);
  // The option's effect outlives the run in a static flag, which would keep later tests in this
  // process offline.
  IRVManager::forceOffline = false;
  std::filesystem::remove_all(dataDir);

  EXPECT_EQ(code, 0);
  EXPECT_THAT(lines, ::testing::Contains(std::string(kStatusLine) + "Offline"));
}

}  // namespace
}  // namespace emberglen
