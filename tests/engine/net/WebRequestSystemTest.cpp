/*
 * Checks when WebRequestSystem hands results to callbacks, without a network. Two fake clients
 * take the extreme timings: one completes inside Submit, the other while it is being destroyed.
 * Between them they pin down that results wait for a frame and that nothing arrives once the
 * system is gone.
 */
#include "engine/net/WebRequestSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Finishes every transfer only when destroyed, the way a transport racing shutdown posts late.
class LateClient final : public WebClient {
 public:
  ~LateClient() override {
    for (auto& done : pending_) done(WebResult{true, 200, {}, "late"});
  }
  void Submit(WebTransferRequest, Completion done) override { pending_.push_back(std::move(done)); }

 private:
  std::vector<Completion> pending_;
};

// Finishes every transfer at once, from the submitting thread.
class PromptClient final : public WebClient {
 public:
  void Submit(WebTransferRequest request, Completion done) override {
    // Echoes the address as the body, so a test can tell which request a result belongs to and in
    // what order they came.
    done(WebResult{true, 200, {}, request.url});
  }
};

using WebRequestSystems = testing::EngineFixture;

TEST_F(WebRequestSystems, DeliverOnTheNextFrameNeverInsideSend) {
  WebRequestSystem system(std::make_unique<PromptClient>());
  std::vector<std::string> bodies;
  for (const char* url : {"http://127.0.0.1/a", "http://127.0.0.1/b"}) {
    system.Send({WebTransferRequest::Method::Get, url, {}, {}}, [&](WebResult r) { bodies.push_back(r.body); });
  }
  EXPECT_TRUE(bodies.empty());
  Step();
  EXPECT_EQ(bodies, (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/b"}));
  // A second frame must not deliver the same results again.
  Step();
  EXPECT_EQ(bodies.size(), 2u);
}

TEST_F(WebRequestSystems, IgnoreWhatTheirTransportPostsAfterThem) {
  // Declared outside the block so that it outlives the system; a callback run during or after
  // teardown would still write to a live variable.
  bool called = false;
  {
    WebRequestSystem system(std::make_unique<LateClient>());
    system.Send({WebTransferRequest::Method::Get, "http://127.0.0.1/", {}, {}}, [&](WebResult) { called = true; });
  }
  Step(3);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
