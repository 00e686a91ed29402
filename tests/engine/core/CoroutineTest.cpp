/*
 * Checks when coroutines started on a behaviour run, wait, resume and end, by stepping a simulated
 * clock one frame at a time. StartCoroutine runs a body up to its first wait; later progress
 * happens inside Step, where a frame lasts 0.02 s, so the waits below convert to frame counts.
 * Routines report through references to the test's locals, which are compared between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Routines = testing::EngineFixture;

struct Host : Behaviour {};

Host* MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }

TEST_F(Routines, TwoSecondWaitAtFiftyFramesPerSecondResumesOnTheHundredthFrame) {
  int resumedOnFrame = -1;
  const int startFrame = Time::frameCount();
  // State goes in as parameters, not captures: the lambda object dies with this statement, while
  // parameters are kept in the coroutine's own frame. A capture read after the first wait would
  // dangle.
  MakeHost()->StartCoroutine([](int& out) -> Coroutine {
    co_await Seconds{2.f};
    out = Time::frameCount();
  }(resumedOnFrame));
  Step(99);
  EXPECT_EQ(resumedOnFrame, -1);
  Step();
  EXPECT_EQ(resumedOnFrame - startFrame, 100);
}

TEST_F(Routines, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  bool gameDone = false, realDone = false;
  Host* host = MakeHost();
  host->StartCoroutine([](bool& done) -> Coroutine {
    co_await Seconds{1.f};
    done = true;
  }(gameDone));
  host->StartCoroutine([](bool& done) -> Coroutine {
    co_await RealSeconds{1.f};
    done = true;
  }(realDone));
  // Set after both waits have begun, so the game-time wait must follow later changes of scale. At
  // half speed 50 frames are 1 s of real time but 0.5 s of game time; the game wait needs 100.
  Time::SetTimeScale(0.5f);
  Step(50);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  Step(50);
  EXPECT_TRUE(gameDone);
}

TEST_F(Routines, RunUpToTheFirstWaitAtOnceAndResumeNextFrame) {
  std::vector<std::string> steps;
  MakeHost()->StartCoroutine([](std::vector<std::string>& s) -> Coroutine {
    s.push_back("start");
    co_await NextFrame{};
    s.push_back("frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    s.push_back("end of frame " + std::to_string(Time::frameCount()));
  }(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
  Step();
  // Frame 1 relies on the fixture's new engine counting from 0. Both waits end within the same
  // Step, since the end of a frame follows its resumed routines.
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "frame 1", "end of frame 1"}));
}

TEST_F(Routines, StopWhenTheirBehaviourIsDisabledOrDestroyed) {
  int ticksA = 0, ticksB = 0, ticksC = 0, ticksD = 0;
  auto ticker = [](int& ticks) -> Coroutine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  Host* a = MakeHost("A");
  Host* b = MakeHost("B");
  Host* c = MakeHost("C");
  a->StartCoroutine(ticker(ticksA));
  b->StartCoroutine(ticker(ticksB));
  const CoroutineHandle handleC = c->StartCoroutine(ticker(ticksC));
  Host* d = MakeHost("D");
  d->StartCoroutine(ticker(ticksD));
  // Each ticker counts once on starting and once per frame, so three frames bring it to 4.
  Step(3);
  Destroy(&d->gameObject());
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  c->StopCoroutine(handleC);
  Step(3);
  EXPECT_EQ(ticksA, 4);
  EXPECT_EQ(ticksB, 4);
  EXPECT_EQ(ticksC, 4);
  EXPECT_EQ(ticksD, 5) << "removal comes at the end of the frame in which Destroy was called";
  a->SetEnabled(true);
  Step(3);
  EXPECT_EQ(ticksA, 4) << "re-enabling does not revive a stopped routine";
  // Zero shows the endless loops were really dropped, not merely left waiting.
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(Routines, AwaitPredicatesAndOtherRoutines) {
  bool flag = false;
  std::vector<std::string> steps;
  Host* host = MakeHost();
  auto child = [](std::vector<std::string>& s) -> Coroutine {
    s.push_back("child begins");
    co_await Seconds{0.1f};
    s.push_back("child ends");
  };
  host->StartCoroutine([](std::vector<std::string>& s, bool& f, auto makeChild) -> Coroutine {
    co_await Until{[&f] { return f; }};
    s.push_back("flag seen");
    // Awaiting the child runs it at once, so "child begins" lands in the same frame as "flag
    // seen"; the parent goes on only when the child has finished.
    co_await makeChild(s);
    s.push_back("after child");
  }(steps, flag, child));
  Step(5);
  EXPECT_TRUE(steps.empty());
  flag = true;
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"flag seen", "child begins"}));
  Step(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"flag seen", "child begins", "child ends", "after child"}));
}

TEST_F(Routines, AwaitAStartedRoutineByHandle) {
  bool waiterDone = false;
  Host* host = MakeHost();
  const CoroutineHandle work = host->StartCoroutine([]() -> Coroutine { co_await Seconds{0.5f}; }());
  host->StartCoroutine([](CoroutineHandle h, bool& done) -> Coroutine {
    co_await h;
    done = true;
  }(work, waiterDone));
  Step(20);
  EXPECT_FALSE(waiterDone);
  // The work takes 25 frames. After 20 it is still waiting, and 26 leave one spare for the waiter
  // to resume.
  Step(6);
  EXPECT_TRUE(waiterDone);
}

TEST_F(Routines, ARoutineMayDisableItsOwnBehaviour) {
  int after = 0;
  Host* host = MakeHost();
  host->StartCoroutine([](Host* self, int& a) -> Coroutine {
    co_await NextFrame{};
    self->gameObject().SetActive(false);
    ++a;  // still runs to the next wait, then is dropped
    co_await NextFrame{};
    ++a;
  }(host, after));
  Step(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(Routines, AnExceptionStopsOnlyThatRoutineWithALogLine) {
  bool otherRan = false;
  Host* host = MakeHost();
  // Throws in the first frame, well before the other routine's 0.1 s are over, so that one has to
  // survive the failure to set its flag.
  host->StartCoroutine([]() -> Coroutine {
    co_await NextFrame{};
    throw std::runtime_error("chart missing");
  }());
  host->StartCoroutine([](bool& ran) -> Coroutine {
    co_await Seconds{0.1f};
    ran = true;
  }(otherRan));
  Step(10);
  EXPECT_TRUE(otherRan);
  EXPECT_TRUE(LogContains("chart missing"));
}

}  // namespace
}  // namespace engine
