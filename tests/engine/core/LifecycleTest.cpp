/*
 * Checks the order and number of lifecycle calls on behaviours, and how the object tree, templates
 * and scene loads affect them. Most tests attach a Journal or Marker, change the tree or the
 * enabled state, then Step and compare what was recorded. Creation and activation report at once,
 * while Start, updates and removal wait for a frame, so the place of each Step matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineFixture;

// Writes every lifecycle call into a shared journal.
class Journal : public Behaviour {
 public:
  // Keeps a reference to the log, which must therefore outlive the behaviour, including the calls
  // made while the engine shuts down.
  Journal(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Counted, not noted: a frame may hold several fixed steps or none, which would make the journal
  // depend on the frame length.
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 public:
  int fixedUpdates = 0;

 private:
  void Note(const char* what) { log_.push_back(tag_ + ":" + what); }
  std::vector<std::string>& log_;
  std::string tag_;
};

class Lifecycle : public EngineFixture {
 protected:
  // Outlives the engine's teardown, which still reports quit and destroy calls.
  std::vector<std::string> log;
};

TEST_F(Lifecycle, CallsRunInOrderFromCreationToDestroy) {
  GameObject* object = GameObject::Create("Thing");
  object->AddComponent<Journal>(log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
  log.clear();
  // Called between frames, so the object still gets one full round of updates in the next Step
  // before it is disabled and destroyed.
  Destroy(object);
  EXPECT_NE(Find("Thing"), nullptr) << "removal waits for the end of the frame";
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(Find("Thing"), nullptr);
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectFirstBecomesActive) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", parent);
  child->AddComponent<Journal>(log, "c");
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Step();
  EXPECT_TRUE(log.empty());
  // Activating the parent wakes the child within this call, without a Step. Awake happens once;
  // OnEnable and OnDisable follow each later change of the parent.
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNotUpdated) {
  GameObject* object = GameObject::Create("Thing");
  auto* j = object->AddComponent<Journal>(log, "a");
  j->SetEnabled(false);
  // Drops the Awake, OnEnable and OnDisable already noted. Start has not run yet and waits for the
  // first frame in which the behaviour is enabled.
  log.clear();
  Step(3);
  EXPECT_TRUE(log.empty());
  j->SetEnabled(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsOnTheFixedStepWhateverTheFrameRate) {
  auto* j = GameObject::Create("Thing")->AddComponent<Journal>(log, "a");
  Step();  // Start
  backend().SetFrameStep(0.05);
  Step(4);  // 0.2 s of frames
  // The first frame gives 1 fixed step, and 0.2 s at 0.02 s each give 10. A 0.05 s frame holds two
  // and a half steps, so the remainder has to carry over; dropping it would give only 2 per frame.
  EXPECT_EQ(j->fixedUpdates, 10 + 1);
}

TEST_F(Lifecycle, PauseAndQuitReachLiveBehaviours) {
  GameObject::Create("Thing")->AddComponent<Journal>(log, "a");
  Step();
  log.clear();
  backend().SetPaused(true);
  Step();
  backend().SetPaused(false);
  Step();
  // A pause is reported but does not stop the updates here: the paused frame still runs Update and
  // LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pause", "a:Update", "a:LateUpdate", "a:Resume", "a:Update",
                                           "a:LateUpdate"}));
  log.clear();
  // Shutting down the old engine writes to the log, with the quit call ahead of any disable or
  // destroy.
  RestartEngine();
  EXPECT_EQ(log.front(), "a:Quit");
}

TEST_F(Lifecycle, DestroyDuringUpdateIsSafeAndOnlyOnce) {
  struct SelfDestruct : Behaviour {
    int* destroyed;
    explicit SelfDestruct(int* d) : destroyed(d) {}
    void Update() override {
      Destroy(&gameObject());
      Destroy(&gameObject());
    }
    void OnDestroy() override { ++*destroyed; }
  };
  int destroyed = 0;
  GameObject* parent = GameObject::Create("P");
  GameObject::Create("C", parent)->AddComponent<SelfDestruct>(&destroyed);
  // The child is asked to go twice by itself and also goes with its parent, yet each OnDestroy may
  // count once, giving 2 in all.
  parent->AddComponent<SelfDestruct>(&destroyed);
  Step(3);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(Find("P"), nullptr);
}

TEST_F(Lifecycle, SiblingOrderAndPaths) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* c = GameObject::Create("C", root);
  // The order becomes C, A, B, which puts A at 1. Moving A last then gives C, B, A, with B at 1.
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), a);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  GameObject* leaf = GameObject::Create("Leaf", b);
  // Find takes a path below the object it is called on, while path() starts with the root's own
  // name.
  EXPECT_EQ(root->Find("B/Leaf"), leaf);
  EXPECT_EQ(leaf->path(), "Root/B/Leaf");
  leaf->SetParent(a);
  EXPECT_EQ(root->Find("A/Leaf"), leaf);
  EXPECT_EQ(root->Find("B/Leaf"), nullptr);
  root->SetParent(leaf);  // a cycle is refused
  EXPECT_EQ(root->parent(), nullptr);
}

struct Marker : Behaviour {
  int awakeCount = 0;
  bool sawChildOnAwake = false;
  void Awake() override {
    ++awakeCount;
    sawChildOnAwake = gameObject().Find("Body") != nullptr;
  }
};

TEST_F(Lifecycle, TemplatesBuildCompleteTreesNamedLikeTheTemplate) {
  Templates::Register("TileNormal", [](GameObject& root) {
    // Added before Body on purpose: on a plain active object AddComponent calls Awake at once,
    // which would miss the child. Instantiate has to hold Awake back until the builder returns.
    root.AddComponent<Marker>();
    GameObject::Create("Body", &root);
  });
  GameObject* board = GameObject::Create("Board");
  GameObject* first = Templates::Instantiate("TileNormal", board);
  GameObject* second = Templates::Instantiate("TileNormal", board);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "TileNormal");
  EXPECT_EQ(first->parent(), board);
  EXPECT_EQ(first->GetComponent<Marker>()->awakeCount, 1);
  EXPECT_TRUE(first->GetComponent<Marker>()->sawChildOnAwake) << "Awake runs once the tree is complete";
  // A pool keys instances by name; a parked instance keeps its name and is not woken twice.
  GameObject* holder = GameObject::Create("Pool");
  holder->SetActive(false);
  // Entering the inactive pool and leaving it again changes only the active state, so awakeCount
  // stays at 1.
  first->SetParent(holder);
  first->SetParent(board);
  EXPECT_EQ(first->name(), "TileNormal");
  EXPECT_EQ(first->GetComponent<Marker>()->awakeCount, 1);
  EXPECT_EQ(Templates::Instantiate("NoSuchTemplate"), nullptr);
  EXPECT_TRUE(LogContains("no template named NoSuchTemplate"));
  // Removes the registered builder so that it does not carry over into later tests.
  Templates::Clear();
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyPersistentRoots) {
  SceneManager::Register("One", [] { GameObject::Create("SceneOneThing"); });
  SceneManager::Register("Two", [] { GameObject::Create("SceneTwoThing")->AddComponent<Marker>(); });
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* child = GameObject::Create("Child", keeper);
  DontDestroyOnLoad(child);  // moved to the root so it can persist
  SceneManager::LoadScene("One");
  // The scene change is checked only after a frame has run, as LoadScene is a request made between
  // frames.
  Step();
  EXPECT_NE(Find("SceneOneThing"), nullptr);
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_EQ(Find("SceneOneThing"), nullptr);
  EXPECT_EQ(Find("Keeper"), nullptr);
  // Child has come through both loads, while Keeper, its former parent, was not marked and is
  // gone.
  EXPECT_NE(Find("Child"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Two");
  EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine
