/*
 * Checks that a listener is called only while the Subscription returned for it is alive, whether
 * that ends by scope, reset, reassignment or the event's own destruction.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(Subscription, TheListenerLastsAsLongAsItsSubscription) {
  Event<int> event;
  std::vector<int> heard;
  {
    Subscription outer;
    {
      Subscription inner = event.Subscribe([&](int value) { heard.push_back(value); });
      event.Invoke(1);
      // The emptied inner subscription is destroyed just after this, and that must not remove the
      // listener now held by outer.
      outer = std::move(inner);
    }
    event.Invoke(2);  // moved, not ended
    EXPECT_TRUE(outer);
  }
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(Subscription, ResetOrReassignEndsTheOldListener) {
  Event<> event;
  int first = 0, second = 0;
  Subscription subscription = event.Subscribe([&] { ++first; });
  // The new listener is added before the assignment drops the old one; no Invoke falls between, so
  // first stays 0.
  subscription = event.Subscribe([&] { ++second; });
  event.Invoke();
  subscription.Reset();
  event.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(subscription);
}

TEST(Subscription, MayOutliveItsEvent) {
  auto event = std::make_unique<Event<>>();
  Subscription subscription = event->Subscribe([] {});
  event.reset();
  subscription.Reset();  // nothing left to remove from, and no crash
  EXPECT_FALSE(subscription);
}

TEST(Subscription, EndedDuringAnInvocationTheListenerIsNotCalledAgain) {
  Event<> event;
  // Optional, so that the earlier listener can end this subscription from inside its own call.
  // Listeners run in subscription order, so it is gone before its turn.
  std::optional<Subscription> later;
  int earlierCalls = 0, laterCalls = 0;
  Subscription earlier = event.Subscribe([&] {
    ++earlierCalls;
    later.reset();
  });
  later = event.Subscribe([&] { ++laterCalls; });
  event.Invoke();
  EXPECT_EQ(earlierCalls, 1);
  EXPECT_EQ(laterCalls, 0);
}

}  // namespace
}  // namespace engine
