/*
 * Tests the verifier that decides whether the internet is really reachable, using a real curl
 * client and a local server. A worker thread probes an address at an interval, compares status and
 * body with what is expected, and queues a change when the verdict differs; the tests poll for
 * those changes with NextChange. Intervals are cut to 20 ms so repeated probes take little time.
 * Other tests cover deciding by network interfaces alone, forced offline, and fast shutdown. The
 * last ones check how interface flags are judged.
 */
#include "engine/net/InternetReachabilityVerifier.h"

#include <net/if.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/curl/CurlWebClient.h"
#include "engine/platform/NetworkInterfaces.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Clock = std::chrono::steady_clock;
using Status = InternetReachabilityVerifier::Status;
using testing::ClosedLoopbackUrl;
using testing::HttpReply;

constexpr const char* kPath = "/probe";

// Defaults for a test that probes: a short interval, a timeout long enough for loopback, and an
// interface that always counts as up, so the machine's real network has no say.
InternetReachabilityVerifier::Options ProbeOptions(std::string url, std::string expected = "success") {
  InternetReachabilityVerifier::Options options;
  options.probeURL = std::move(url);
  options.expectedBody = std::move(expected);
  options.intervalSeconds = 0.02f;
  options.timeoutSeconds = 2.f;
  options.interfaceUp = [] { return true; };
  return options;
}

std::unique_ptr<WebClient> Curl() { return std::make_unique<CurlWebClient>(); }

// The next change, waiting in real time for the worker.
std::optional<InternetReachabilityVerifier::Change> NextChange(InternetReachabilityVerifier& verifier,
                                                              std::chrono::milliseconds limit = 5s) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // The queue is tried before the clock, so even a limit of zero looks once.
    if (auto change = verifier.TakeChange()) return change;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(1ms);
  }
}

struct ProbeCase {
  const char* name;
  HttpReply reply;
  int expectedStatus;
  const char* expectedText;
  Status status;
  const char* error;  // a part of lastError(); "" when none is kept
  // Lets the test framework name the case in its messages instead of dumping the bytes of the
  // struct.
  friend void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }
};

class ProbeReplies : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeReplies, TheFirstAnswerFollowsPendingVerification) {
  const ProbeCase& c = GetParam();
  testing::LocalHttpServer server;
  server.Route(kPath, c.reply);
  auto options = ProbeOptions(server.Url(kPath), c.expectedText);
  options.expectedStatus = c.expectedStatus;
  // Shorter than the default 2 seconds so the unanswered case ends soon.
  options.timeoutSeconds = 0.3f;
  InternetReachabilityVerifier verifier(options, Curl());
  EXPECT_EQ(verifier.status(), Status::PendingVerification);

  const auto change = NextChange(verifier);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->status, c.status);
  EXPECT_EQ(verifier.status(), c.status);
  EXPECT_THAT(verifier.lastError(), ::testing::HasSubstr(c.error));
  // Every string contains the empty one, so the check above proves nothing when no error is
  // expected; this one does.
  if (std::string(c.error).empty()) {
    EXPECT_THAT(verifier.lastError(), IsEmpty());
  }
  // The worker may have probed again by now, so only the first request is looked at.
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

// Both status and body must match: the right text with a 500 is a Mismatch, and so is a 200 page
// where an empty 204 is expected. A differing line end is forgiven, as "success\r\n" passes for
// "success\n". No answer at all is an Error, not a Mismatch.
INSTANTIATE_TEST_SUITE_P(
    Verifier, ProbeReplies,
    ::testing::Values(
        ProbeCase{"ExpectedText", HttpReply::Ok("success"), 200, "success", Status::NetVerified, ""},
        ProbeCase{"ExpectedTextWithLineEnd", HttpReply::Ok("success\r\n"), 200, "success\n", Status::NetVerified, ""},
        ProbeCase{"EmptyReplyExpected", HttpReply::Status(204, ""), 204, "", Status::NetVerified, ""},
        ProbeCase{"PortalPage", HttpReply::Ok("<html>Sign in to the hotel network</html>"), 200, "success",
                  Status::Mismatch, "not the expected text"},
        ProbeCase{"OtherStatusSameText", HttpReply::Status(500, "success"), 200, "success", Status::Mismatch,
                  "HTTP 500 instead of 200"},
        ProbeCase{"PortalInsteadOfNoContent", HttpReply::Ok("<html>login</html>"), 204, "", Status::Mismatch,
                  "HTTP 200 instead of 204"},
        ProbeCase{"Unanswered", HttpReply::Silent(), 200, "success", Status::Error, "timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Verifier, ARefusedConnectionIsAnErrorWithCurlsReason) {
  // Nobody listens at this address, so the connection itself fails and curl's own wording reaches
  // the change and lastError() alike.
  InternetReachabilityVerifier verifier(ProbeOptions(ClosedLoopbackUrl(kPath)), Curl());
  const auto change = NextChange(verifier);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->status, Status::Error);
  EXPECT_THAT(verifier.lastError(), ::testing::HasSubstr("connect"));
  EXPECT_EQ(verifier.lastError(), change->error);
}

TEST(Verifier, AProbeAddressWithoutAClientIsAnError) {
  // The null client is deliberate: the worker must report it as an Error instead of calling it.
  InternetReachabilityVerifier verifier(ProbeOptions("http://127.0.0.1:1/probe"), nullptr);
  const auto change = NextChange(verifier);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->status, Status::Error);
  EXPECT_EQ(change->error, "no web client to probe with");
}

// A damaged setting is an Error, never a shortened fetch nor a verified connection.
TEST(Verifier, AProbeAddressThatIsNoWebAddressIsAnErrorWithoutAFetch) {
  testing::LocalHttpServer server;
  server.Route(kPath, HttpReply::Ok("success"));
  using namespace std::string_literals;
  // In turn: a zero byte inside the address, another protocol, a blank, and no scheme. The first
  // would reach the good page if it were cut at the zero byte.
  for (const std::string& url : {server.Url(kPath) + "\0/other"s, "ftp://127.0.0.1/probe"s, server.Url(" /probe"),
                                 "127.0.0.1/probe"s}) {
    SCOPED_TRACE(::testing::PrintToString(url));
    InternetReachabilityVerifier verifier(ProbeOptions(url), Curl());
    const auto change = NextChange(verifier);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->status, Status::Error);
    EXPECT_EQ(change->error, "the probe address is not a web address");
  }
  // The count covers all four addresses, since they share the server.
  EXPECT_EQ(server.connections(), 0);
}

TEST(Verifier, ReprobesEveryIntervalAndQueuesOnlyChanges) {
  testing::LocalHttpServer server;
  server.Route(kPath, HttpReply::Ok("success"));
  InternetReachabilityVerifier verifier(ProbeOptions(server.Url(kPath)), Curl());
  std::vector<Status> seen;
  // Records each change it takes, including an unexpected one, so the list compared at the end is
  // the whole sequence.
  auto waitFor = [&](Status status) {
    const auto change = NextChange(verifier);
    if (change) seen.push_back(change->status);
    return change && change->status == status;
  };
  ASSERT_TRUE(waitFor(Status::NetVerified));
  // Four requests mean at least three probes after the first verdict, enough to show that repeats
  // of it aren't queued.
  const auto deadline = Clock::now() + 5s;
  while (server.requests().size() < 4 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  // The same answer again and again is no change.
  EXPECT_FALSE(verifier.TakeChange());

  // Swaps the reply under the running verifier; the next probe notices it.
  server.Route(kPath, HttpReply::Ok("<html>portal</html>"));
  ASSERT_TRUE(waitFor(Status::Mismatch));
  server.Route(kPath, HttpReply::Ok("success"));
  ASSERT_TRUE(waitFor(Status::NetVerified));
  EXPECT_THAT(seen, ElementsAre(Status::NetVerified, Status::Mismatch, Status::NetVerified));
  // The last Mismatch's reason stays readable after the net came back.
  EXPECT_THAT(verifier.lastError(), ::testing::HasSubstr("not the expected text"));
}

TEST(Verifier, WithoutAnAddressTheInterfacesDecide) {
  for (const bool up : {true, false}) {
    // Built without ProbeOptions because the probe address has to stay unset; that makes
    // interfaceUp the only source of the verdict.
    InternetReachabilityVerifier::Options options;
    options.intervalSeconds = 0.02f;
    options.interfaceUp = [up] { return up; };
    InternetReachabilityVerifier verifier(options, Curl());
    const auto change = NextChange(verifier);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->status, up ? Status::NetVerified : Status::Offline);
  }
}

TEST(Verifier, NoInterfaceIsOfflineWithoutProbing) {
  testing::LocalHttpServer server;
  server.Route(kPath, HttpReply::Ok("success"));
  auto options = ProbeOptions(server.Url(kPath));
  // The server would give the expected text, so Offline can only come from the interface check,
  // which runs before a probe.
  options.interfaceUp = [] { return false; };
  InternetReachabilityVerifier verifier(options, Curl());
  const auto change = NextChange(verifier);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->status, Status::Offline);
  EXPECT_THAT(server.requests(), IsEmpty());
}

TEST(Verifier, ForcedOfflineNeverProbesAndReportsOfflineOnce) {
  testing::LocalHttpServer server;
  server.Route(kPath, HttpReply::Ok("success"));
  auto options = ProbeOptions(server.Url(kPath));
  options.forceOffline = true;
  InternetReachabilityVerifier verifier(options, Curl());
  EXPECT_EQ(verifier.status(), Status::Offline);
  // The change is already queued when the constructor returns, so it is taken without waiting.
  const auto change = verifier.TakeChange();
  ASSERT_TRUE(change);
  EXPECT_EQ(change->status, Status::Offline);
  // Five intervals of 20 ms, time enough for a stray probe or a second report to appear.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(verifier.TakeChange());
  EXPECT_THAT(server.requests(), IsEmpty());
}

// Shutdown wakes the worker from its wait and from a probe still in flight.
TEST(Verifier, StopsAtOnceWhateverTheWorkerIsWaitingFor) {
  struct Case {
    std::string path;
    bool answered;
    float seconds;  // interval and timeout; 1e10 once overflowed the wait's deadline
  };
  // Two kinds of wait, each with a long and an enormous duration: on the answered path the worker
  // sleeps until the next probe, on the held one it waits for a reply that never comes.
  for (const Case& c : {Case{kPath, true, 60.f}, Case{"/held", false, 60.f}, Case{kPath, true, 1e10f},
                        Case{"/held", false, 1e10f}}) {
    testing::LocalHttpServer server;
    server.Route("/held", HttpReply::Silent());
    server.Route(kPath, HttpReply::Ok("success"));
    auto options = ProbeOptions(server.Url(c.path));
    options.intervalSeconds = c.seconds;
    options.timeoutSeconds = c.seconds;
    auto verifier = std::make_unique<InternetReachabilityVerifier>(options, Curl());
    if (c.answered) {
      ASSERT_TRUE(NextChange(*verifier));
      // Gives the worker time to settle into its interval wait, and would expose a wait that ends
      // at once.
      std::this_thread::sleep_for(100ms);
      EXPECT_EQ(server.requests().size(), 1u) << "the worker waits its interval before probing again";
    } else {
      // The held probe yields no change to wait for, so its arrival at the server shows that it is
      // in flight.
      const auto deadline = Clock::now() + 5s;
      while (server.requests().empty() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
      ASSERT_EQ(server.requests().size(), 1u);
    }
    const auto start = Clock::now();
    verifier.reset();
    // Far below the 60 seconds of the shortest wait, so passing means the worker was woken rather
    // than that its wait ran out.
    EXPECT_LT(Clock::now() - start, 500ms) << c.path;
  }
}

struct InterfaceCase {
  const char* name;
  std::vector<NetworkInterface> interfaces;
  bool active;
  friend void PrintTo(const InterfaceCase& c, std::ostream* out) { *out << c.name; }
};

class InterfaceLists : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceLists, OnlyAnUpInterfaceOtherThanLoopbackCounts) {
  // Works on a made-up list, so the result doesn't depend on the machine's own interfaces.
  EXPECT_EQ(HasActiveNetworkInterface(GetParam().interfaces), GetParam().active);
}

// IFF_UP decides, not IFF_RUNNING: "CardUp" counts without the latter. A loopback interface
// doesn't count even when up and running, and one good interface is enough, as wlan0 shows beside
// an eth0 with no flags.
INSTANTIATE_TEST_SUITE_P(
    NetworkInterfaces, InterfaceLists,
    ::testing::Values(InterfaceCase{"None", {}, false},
                      InterfaceCase{"LoopbackOnly", {{"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING}}, false},
                      InterfaceCase{"CardDown", {{"lo", IFF_UP | IFF_LOOPBACK}, {"eth0", IFF_BROADCAST}}, false},
                      InterfaceCase{"CardUp", {{"lo", IFF_UP | IFF_LOOPBACK}, {"eth0", IFF_UP | IFF_BROADCAST}}, true},
                      InterfaceCase{"SecondCardUp", {{"eth0", 0}, {"wlan0", IFF_UP | IFF_RUNNING}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkInterfaces, TheMachinesListHoldsItsUpLoopback) {
  const auto interfaces = ListNetworkInterfaces();
  EXPECT_THAT(interfaces, Not(IsEmpty()));
  bool loopbackUp = false;
  // Both flags must be set on the same interface. The tests with a local server need an up
  // loopback too, so this asks nothing more of the machine.
  for (const auto& i : interfaces) loopbackUp |= (i.flags & IFF_LOOPBACK) && (i.flags & IFF_UP);
  EXPECT_TRUE(loopbackUp);
}

}  // namespace
}  // namespace engine
