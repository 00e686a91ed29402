/*
 * Follows MonoSingleton's Instance() through its stages: it makes a component on a parentless
 * object when there is none, returns the latest one to wake, and starts afresh after destruction
 * or an engine restart.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoSingleton.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class ScoreKeeper : public MonoSingleton<ScoreKeeper> {
 public:
  int points = 0;
};

using MonoSingletonAccess = testing::EngineFixture;

TEST_F(MonoSingletonAccess, RegisteredElseFoundElseMade) {
  ScoreKeeper* made = ScoreKeeper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ScoreKeeper::Instance(), made);
  EXPECT_EQ(made->gameObject().parent(), nullptr);

  ScoreKeeper* scene = engine::GameObject::Create("Scene")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), scene) << "the latest to wake registers itself";

  // Both keepers go, so nothing is left to find; the step lets the destruction go through before
  // Instance() is asked again.
  engine::Destroy(&scene->gameObject());
  engine::Destroy(&made->gameObject());
  Step();
  ScoreKeeper* again = ScoreKeeper::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(again->points, 0);
}

TEST_F(MonoSingletonAccess, ANewEngineStartsWithoutTheOldInstance) {
  ScoreKeeper::Instance()->points = 7;
  RestartEngine();
  EXPECT_EQ(ScoreKeeper::Instance()->points, 0);
}

}  // namespace
}  // namespace engine
