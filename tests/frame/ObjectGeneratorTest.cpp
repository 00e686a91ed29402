/*
 * Exercises the object pool that builds objects from named templates and parks them for reuse.
 * GenerateObject hands out a parked copy or makes a new one, UnActiveObject puts a copy back, and
 * GenerateInAdvance fills the queue beforehand. The tests follow object pointers through these
 * calls to check identity, order, parent and restored transform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "frame/ObjectGenerator.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

class Pool : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Scale and position both differ from the defaults, so the tests can tell that a copy keeps
    // the template's scale while its position is reset to zero.
    engine::Templates::Register("PoolProbe", [](engine::GameObject& root) {
      root.transform().localScale = {0.5f, 0.75f};
      root.transform().anchoredPosition = {30.f, 40.f};
      engine::GameObject::Create("Child", &root);
    });
    parent = engine::GameObject::Create("Parent");
    pool = ObjectGenerator::Instance();
  }

  engine::GameObject* parent = nullptr;
  ObjectGenerator* pool = nullptr;
};

TEST_F(Pool, GivesNewCopiesNamedLikeTheTemplateWithItsScaleAtPositionZero) {
  engine::GameObject* made = pool->GenerateObject("PoolProbe", parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "PoolProbe");
  EXPECT_EQ(made->parent(), parent);
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(made->transform().localScale, (engine::Vector2{0.5f, 0.75f}));
  EXPECT_EQ(made->transform().anchoredPosition, (engine::Vector2{}));
  EXPECT_NE(made->Find("Child"), nullptr);
}

TEST_F(Pool, ReturnedObjectsAreParkedAndReusedOldestFirstAsTheTemplateMadeThem) {
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 3; ++i) made.push_back(pool->GenerateObject("PoolProbe", parent));
  for (engine::GameObject* o : made) {
    // Spoil both values before parking, so the later checks prove that reuse restores them.
    o->transform().localScale = {3.f, 3.f};
    o->transform().anchoredPosition = {99.f, 99.f};
    pool->UnActiveObject(o);
    EXPECT_FALSE(o->activeSelf());
    // A parked object is a child of the pool's own object, not of its former parent.
    EXPECT_EQ(o->parent(), &pool->gameObject());
  }
  EXPECT_EQ(pool->unActiveObjectList.at("PoolProbe").Count(), 3);

  for (engine::GameObject* expected : made) {
    engine::GameObject* again = pool->GenerateObject("PoolProbe", parent);
    EXPECT_EQ(again, expected) << "oldest first";
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), parent);
    EXPECT_EQ(again->transform().localScale, (engine::Vector2{0.5f, 0.75f}));
    EXPECT_EQ(again->transform().anchoredPosition, (engine::Vector2{}));
  }
  EXPECT_EQ(pool->unActiveObjectList.at("PoolProbe").Count(), 0);
}

TEST_F(Pool, KeepsOrderWhenItsQueueGrowsAfterWrappingAround) {
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 20; ++i) made.push_back(pool->GenerateObject("PoolProbe", parent));
  // Move the ring's head, then overfill it.
  for (int i = 0; i < 5; ++i) pool->UnActiveObject(made[static_cast<size_t>(i)]);
  // These calls take back the five objects just parked, so all twenty are in use again and the
  // queue is empty with its head moved on.
  for (int i = 0; i < 5; ++i) pool->GenerateObject("PoolProbe", parent);
  // Twenty entries now go into a queue that does not start at its first slot. Growing it must keep
  // the logical order, not the slot order.
  for (engine::GameObject* o : made) pool->UnActiveObject(o);
  for (engine::GameObject* expected : made) EXPECT_EQ(pool->GenerateObject("PoolProbe", parent), expected);
}

TEST_F(Pool, GeneratesInAdvanceUpToTheCountAsked) {
  pool->GenerateInAdvance("PoolProbe", 4);
  EXPECT_EQ(pool->unActiveObjectList.at("PoolProbe").Count(), 4);
  // The count is a total to reach and not a number to add: with 4 parked, asking for 2 creates
  // none.
  pool->GenerateInAdvance("PoolProbe", 2);
  EXPECT_EQ(pool->unActiveObjectList.at("PoolProbe").Count(), 4) << "never beyond what the queue holds";
  EXPECT_EQ(pool->gameObject().childCount(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(pool->gameObject().GetChild(i)->activeSelf());
}

TEST_F(Pool, AMissingTemplateGivesNothing) {
  EXPECT_EQ(pool->GenerateObject("NoSuchTemplate", parent), nullptr);
  // With no template to copy, nothing may be created or parked, which the child counts below
  // confirm.
  pool->GenerateInAdvance("NoSuchTemplate", 3);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_EQ(pool->gameObject().childCount(), 0u);
}

TEST_F(Pool, SkipsParkedObjectsThatWereDestroyed) {
  engine::GameObject* first = pool->GenerateObject("PoolProbe", parent);
  engine::GameObject* second = pool->GenerateObject("PoolProbe", parent);
  pool->UnActiveObject(first);
  pool->UnActiveObject(second);
  // The destroyed object is the oldest in the queue, so the next request meets its dead entry
  // first and has to move on to the second.
  engine::Destroy(first);
  Step();
  EXPECT_EQ(pool->GenerateObject("PoolProbe", parent), second);
}

}  // namespace
}  // namespace emberglen
