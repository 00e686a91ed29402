/*
 * Checks that a Provider answers through the latest function given to it for as long as the
 * returned Subscription lives, and gives nullopt otherwise.
 */
#include "engine/core/Provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

TEST(Provider, AnswersWhileItsGiverHoldsTheSubscription) {
  Provider<int(int)> provider;
  EXPECT_EQ(provider.Ask(3), std::nullopt);
  {
    Subscription given = provider.Provide([](int x) { return x * 7; });
    EXPECT_EQ(provider.Ask(3), 21);
  }
  EXPECT_EQ(provider.Ask(3), std::nullopt);
}

TEST(Provider, TheLatestGiverWinsAndAnEarlierOneEndingLeavesIt) {
  Provider<int()> provider;
  std::optional<Subscription> first = provider.Provide([] { return 1; });
  Subscription second = provider.Provide([] { return 2; });
  EXPECT_EQ(provider.Ask(), 2);
  // Ending the older subscription must not clear the newer function that has replaced it.
  first.reset();
  EXPECT_EQ(provider.Ask(), 2);
}

TEST(Provider, ASubscriptionMayOutliveItsProvider) {
  auto provider = std::make_unique<Provider<int()>>();
  Subscription given = provider->Provide([] { return 1; });
  // The provider goes first on purpose: the later Reset() must cope with its absence.
  provider.reset();
  given.Reset();
  EXPECT_FALSE(given);
}

}  // namespace
}  // namespace engine
