/*
 * Checks who hears the back key, in which order, and when a handler drops out. Handlers are
 * registered with a layer and an owning component, and a press travels from the advert layer
 * through popups to the scene until one returns true. The fixture's handlers append their names to
 * a shared list, so comparing that list shows both the order and where the press stopped. Presses
 * are injected through the engine fixture and take effect when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/BackKeyRouter.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// An empty component, there only to own handlers and be disabled or destroyed.
class Holder : public Behaviour {};

// Handlers that write their names into one log as they are asked.
class BackKeyRouterTest : public testing::EngineFixture {
 protected:
  Holder* MakeOwner(const char* name) { return GameObject::Create(name)->AddComponent<Holder>(); }

  void Listen(BackKeyLayer layer, const Behaviour& owner, std::string name, bool takes) {
    // The name is captured by value because the handler is called long after this function
    // returns.
    BackKeyRouter::Register(layer, owner, [this, name, takes] {
      asked.push_back(name);
      return takes;
    });
  }

  void Back() {
    // Clearing first means the list afterwards holds just this press. The release gets a frame of
    // its own, so the next call is a new press.
    asked.clear();
    PressKey(KeyCode::Escape);
    Step();
    ReleaseKey(KeyCode::Escape);
    Step();
  }

  std::vector<std::string> asked;
};

struct OrderCase {
  // The name of the handler that returns true; "" matches none, so all four are asked.
  const char* taker;
  std::vector<std::string> asked;
};

TEST_F(BackKeyRouterTest, LayersAnswerInOrderAndTheFirstTakerConsumesThePress) {
  const std::vector<OrderCase> cases = {
      {"", {"advert", "popups", "newer scene", "older scene"}},
      {"advert", {"advert"}},
      {"popups", {"advert", "popups"}},
      {"newer scene", {"advert", "popups", "newer scene"}},
      {"older scene", {"advert", "popups", "newer scene", "older scene"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.taker);
    // Registered out of layer order: the layer decides, and within one the latest comes first.
    const std::vector<std::pair<BackKeyLayer, std::string>> handlers = {{BackKeyLayer::Scene, "older scene"},
                                                                        {BackKeyLayer::Popup, "popups"},
                                                                        {BackKeyLayer::Scene, "newer scene"},
                                                                        {BackKeyLayer::FullScreenAd, "advert"}};
    std::vector<GameObject*> owners;
    for (const auto& [layer, name] : handlers) {
      Holder* owner = MakeOwner(name.c_str());
      owners.push_back(&owner->gameObject());
      Listen(layer, *owner, name, name == c.taker);
    }
    Back();
    EXPECT_EQ(asked, c.asked);
    // Destroying the owners removes their handlers, so the next case starts with an empty router.
    for (GameObject* owner : owners) Destroy(owner);
    Step();
  }
}

TEST_F(BackKeyRouterTest, EachPressIsOfferedOnce) {
  Listen(BackKeyLayer::Scene, *MakeOwner("Scene"), "scene", true);
  PressKey(KeyCode::Escape);
  Step();
  // Injects a repeat of the key while it is still held down, which must not count as a second
  // press.
  backend().InjectKey({KeyCode::Escape, true, true});
  Step(3);
  EXPECT_EQ(asked.size(), 1u) << "held and repeating, it is still one press";
  ReleaseKey(KeyCode::Escape);
  PressKey(KeyCode::Space);
  Step();
  EXPECT_EQ(asked.size(), 1u) << "only the back key";
  Back();
  EXPECT_EQ(asked.size(), 1u) << "pressed again, offered again";
}

TEST_F(BackKeyRouterTest, AHandlerIsHeardOnlyWhileItsOwnerIsActiveAndEnabled) {
  Holder* popups = MakeOwner("Popups");
  Listen(BackKeyLayer::Popup, *popups, "popups", true);
  Listen(BackKeyLayer::Scene, *MakeOwner("Scene"), "scene", true);

  popups->SetEnabled(false);
  Back();
  // With the popup layer skipped, the press falls through to the scene handler, which is otherwise
  // never reached because the popup takes the key.
  EXPECT_EQ(asked, (std::vector<std::string>{"scene"})) << "a disabled owner lets the key pass";
  popups->SetEnabled(true);
  popups->gameObject().SetActive(false);
  Back();
  EXPECT_EQ(asked, (std::vector<std::string>{"scene"})) << "so does an inactive one";
  popups->gameObject().SetActive(true);
  Back();
  EXPECT_EQ(asked, (std::vector<std::string>{"popups"}));

  // Same layer and same owner as before, so this handler takes the place of the old one instead of
  // joining it.
  Listen(BackKeyLayer::Popup, *popups, "popups again", true);
  Back();
  EXPECT_EQ(asked, (std::vector<std::string>{"popups again"})) << "registering again replaces the handler";

  Destroy(&popups->gameObject());
  Step();
  Back();
  EXPECT_EQ(asked, (std::vector<std::string>{"scene"})) << "the handler went with its owner";
}

TEST_F(BackKeyRouterTest, AHandlerRegisteredWhileAPressIsRoutedHearsTheNextOne) {
  Holder* scene = MakeOwner("Scene");
  BackKeyRouter::Register(BackKeyLayer::Popup, *MakeOwner("Popups"), [&] {
    asked.push_back("popups");
    Listen(BackKeyLayer::Scene, *scene, "scene", true);
    // Returning false lets the press go on to the scene layer, where the handler just registered
    // must still not hear it.
    return false;
  });
  Back();
  EXPECT_EQ(asked, (std::vector<std::string>{"popups"}));
  Back();
  // The second press registers the scene handler once more, yet it is asked exactly once.
  EXPECT_EQ(asked, (std::vector<std::string>{"popups", "scene"}));
}

}  // namespace
}  // namespace engine
