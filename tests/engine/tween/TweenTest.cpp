/*
 * Drives tweens by stepping the engine and reads the driven values back from a small stage of
 * components. One table runs a shared timing test over the ways to make a tween, a second table
 * covers the ways to stop one early, and the remaining tests take delay, time scale, pause, loops,
 * restart, target lifetime and coroutines one at a time. Frame counts carry the timing: a
 * one-second tween completes on its 50th step, so a step is 0.02 seconds and 0.2 seconds are 10
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/tween/Swatch.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using test::Swatch;

// Gives the getter/setter and field tweens a plain float to drive, on a component they can be tied
// to.
struct Holder : Behaviour {
  float value = 0.f;
};

// One panel holding everything a tween can drive, under a sized parent so local and anchored
// positions differ.
struct Stage {
  Stage() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().sizeDelta = {200.f, 100.f};
    panel = GameObject::Create("Panel", canvas);
    // Anchored to the parent's (1, 1) corner, which lies half of 200 x 100 away from its centre.
    // The LocalMove case depends on these numbers.
    panel->transform().SetAnchorPoint({1.f, 1.f}, {0.5f, 0.5f});
    group = panel->AddComponent<CanvasGroup>();
    swatch = panel->AddComponent<Swatch>();
    holder = panel->AddComponent<Holder>();
  }
  RectTransform& rt() { return panel->transform(); }

  // The stage does not free these objects. Once Destroy has taken effect on the panel, none of the
  // four pointers may be used.
  GameObject* panel;
  CanvasGroup* group;
  Swatch* swatch;
  Holder* holder;
  // Lives in the stage rather than in a component, so the stage must outlive a tween that writes
  // it.
  float virtualValue = 0.f;
};

// Each kind sets its start value, makes its tween and reads back one channel of the value.
struct KindCase {
  const char* name;
  float start;
  float end;
  // Writes the start value before creating the tween, because all kinds but VirtualFloat take
  // their start from the target instead of an argument.
  std::function<Tween(Stage&, float start, float end)> make;
  std::function<float(Stage&)> read;
};

// Start and end pairs where `start + (end - start) * 1` misses `end` in float arithmetic.
const KindCase kKinds[] = {
    {"Scale", 1.1f, 0.35f,
     [](Stage& s, float a, float b) {
       s.rt().localScale = {a, a};
       return DOScale(s.rt(), b, 1.f);
     },
     [](Stage& s) { return s.rt().localScale.y; }},
    {"AnchorPos", 10.1f, -3.3f,
     [](Stage& s, float a, float b) {
       s.rt().anchoredPosition = {a, 0.f};
       return DOAnchorPos(s.rt(), {b, 7.f}, 1.f);
     },
     [](Stage& s) { return s.rt().anchoredPosition.x; }},
    // The anchor reference point of this panel is (100, 50) in its parent.
    {"LocalMove", 100.f, 40.25f,
     [](Stage& s, float a, float b) {
       // Local x is anchored x plus 100, so the start of 100 is written as anchored 0 and the end
       // of 40.25 has to come out as anchored -59.75.
       s.rt().anchoredPosition = {a - 100.f, 0.f};
       return DOLocalMove(s.rt(), {b, 50.f}, 1.f);
     },
     [](Stage& s) { return s.rt().anchorReferencePoint().x + s.rt().anchoredPosition.x; }},
    {"LocalRotate", 10.1f, -3.3f,
     [](Stage& s, float a, float b) {
       s.rt().localRotation = a;
       return DOLocalRotate(s.rt(), b, 1.f);
     },
     [](Stage& s) { return s.rt().localRotation; }},
    {"FadeGroup", 1.f, 0.35f,
     [](Stage& s, float a, float b) {
       s.group->alpha = a;
       return DOFade(*s.group, b, 1.f);
     },
     [](Stage& s) { return s.group->alpha; }},
    {"FadeGraphic", 0.7f, 0.1f,
     [](Stage& s, float a, float b) {
       s.swatch->color = Color::white().WithAlpha(a);
       return DOFade(*s.swatch, b, 1.f);
     },
     [](Stage& s) { return s.swatch->color.a; }},
    {"Color", 1.f, 0.35f,
     [](Stage& s, float a, float b) {
       s.swatch->color = {a, a, a, 1.f};
       // The three colour channels get different ends, so a tween that mixed them up would miss
       // the green value read back below.
       return DOColor(*s.swatch, {0.2f, b, 0.9f, 1.f}, 1.f);
     },
     [](Stage& s) { return s.swatch->color.g; }},
    {"GetterSetter", 1.1f, 0.35f,
     [](Stage& s, float a, float b) {
       s.holder->value = a;
       Holder* h = s.holder;
       return Tweens::To([h] { return h->value; }, [h](float v) { h->value = v; }, b, 1.f, h);
     },
     [](Stage& s) { return s.holder->value; }},
    {"FieldOfObject", 1.1f, 0.35f,
     [](Stage& s, float a, float b) {
       s.holder->value = a;
       return Tweens::To(s.holder->value, b, 1.f, *s.holder);
     },
     [](Stage& s) { return s.holder->value; }},
    {"VirtualFloat", 0.7f, 0.1f,
     [](Stage& s, float a, float b) {
       // The start is also passed to the tween. Writing it here lets the check before the first
       // step find it.
       s.virtualValue = a;
       return Tweens::Float(a, b, 1.f, [&s](float v) { s.virtualValue = v; });
     },
     [](Stage& s) { return s.virtualValue; }},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class TweenKind : public testing::EngineFixture, public ::testing::WithParamInterface<KindCase> {};

// OutBack runs past the end value and comes back, so this also shows that eased progress is not
// cut off at 1.
TEST_P(TweenKind, FollowsTheEaseAndLandsExactlyOnTheEndValue) {
  const KindCase& kind = GetParam();
  Stage stage;
  int completions = 0;
  Tween tween = kind.make(stage, kind.start, kind.end).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
  EXPECT_EQ(kind.read(stage), kind.start);

  // 25 of 50 frames is half the duration, where the expected value comes straight from the ease
  // function.
  Step(25);
  const float half = kind.start + (kind.end - kind.start) * EvaluateEase(Ease::OutBack, 0.5f);
  EXPECT_NEAR(kind.read(stage), half, 1e-4f);
  // Brings the count to 49 frames. The tween must still be playing here, and the single step after
  // it must both land and call back.
  Step(24);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(completions, 0);
  Step();
  // Compared exactly: interpolating to the end would be off by a rounding error for these pairs,
  // so the end value itself has to be written.
  EXPECT_EQ(kind.read(stage), kind.end);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive()) << "finished tweens die unless kept";
  Step(5);
  EXPECT_EQ(completions, 1);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

using Tweening = testing::EngineFixture;

// The delay is 5 frames and the run 10. After 3 + 2 frames x still has the 20 set by hand, 5
// frames later it is 20 + (100 - 20) * 0.5 = 60, and the 15th frame completes the tween.
TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenPlayBegins) {
  Stage stage;
  Tween tween = DOAnchorPosX(stage.rt(), 100.f, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
  Step(3);
  stage.rt().anchoredPosition.x = 20.f;  // moved during the delay: the tween starts from here
  Step(2);
  EXPECT_EQ(stage.rt().anchoredPosition.x, 20.f);
  EXPECT_TRUE(tween.IsPlaying()) << "a delayed tween counts as playing";
  Step(5);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 60.f, 1e-3f);
  Step(4);
  EXPECT_FALSE(tween.IsComplete());
  Step();
  EXPECT_EQ(stage.rt().anchoredPosition.x, 100.f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(Tweening, FollowsTheTimeScaleUnlessSetToRealTime) {
  Stage stage;
  DOAnchorPosX(stage.rt(), 100.f, 1.f).SetEase(Ease::Linear);
  Tween unscaled = DOAnchorPosY(stage.rt(), 100.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.5f);
  // 50 frames are one real second but half a scaled one, so x is halfway at 50 while the unscaled
  // y has finished.
  Step(50);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 50.f, 1e-3f);
  EXPECT_EQ(stage.rt().anchoredPosition.y, 100.f);
  EXPECT_TRUE(unscaled.IsComplete());

  Time::SetTimeScale(0.f);  // a paused game: real-time popups still animate, the rest holds
  Tween popup = DOScale(stage.rt(), 2.f, 0.2f).SetUpdate(true);
  Step(10);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 50.f, 1e-3f);
  EXPECT_EQ(stage.rt().localScale, (Vector2{2.f, 2.f}));
}

TEST_F(Tweening, PauseHoldsAndPlayCarriesOn) {
  Stage stage;
  Tween tween = DOAnchorPosX(stage.rt(), 100.f, 0.2f).SetEase(Ease::Linear);
  Step(5);
  tween.Pause();
  // Waits longer than the 5 frames that remain, so a tween that kept counting while paused would
  // already be at 100.
  Step(20);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 50.f, 1e-3f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  Step(5);
  EXPECT_EQ(stage.rt().anchoredPosition.x, 100.f);
}

// A cycle takes 25 frames. At frame 30 both tweens are 5 frames, or 0.2, into their second cycle:
// the restarting one shows 20 and the yoyo shows 100 - 20 = 80. Two yoyo cycles end at frame 50
// back on the start value, three restarts at frame 75 on the end value.
TEST_F(Tweening, LoopsRestartOrYoyoAndEndOnTheLastCycle) {
  Stage stage;
  Tween restart = DOAnchorPosX(stage.rt(), 100.f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Tween yoyo = DOAnchorPosY(stage.rt(), 100.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(30);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 20.f, 1e-3f);
  EXPECT_NEAR(stage.rt().anchoredPosition.y, 80.f, 1e-3f) << "on its way back";
  Step(20);
  EXPECT_EQ(stage.rt().anchoredPosition.y, 0.f);
  EXPECT_TRUE(yoyo.IsComplete());
  EXPECT_TRUE(restart.IsPlaying());
  Step(25);
  EXPECT_EQ(stage.rt().anchoredPosition.x, 100.f);
  EXPECT_TRUE(restart.IsComplete());
}

TEST_F(Tweening, FromShowsTheGivenValueAtOnceAndRelativeOffsetsTheEnd) {
  Stage stage;
  stage.rt().anchoredPosition = {10.f, 5.f};
  // From turns the tween round: the given 0 becomes the start and the current scale of 1 becomes
  // the end.
  DOScale(stage.rt(), 0.f, 0.2f).From();
  // A relative end counts from the start value, so x goes from 10 to 10 + 30 = 40.
  DOAnchorPosX(stage.rt(), 30.f, 0.2f).SetRelative();
  // With true the given value is an offset as well: y jumps to 5 + 50 = 55 and returns to 5.
  DOAnchorPosY(stage.rt(), 50.f, 0.2f).From(true);
  EXPECT_EQ(stage.rt().localScale, Vector2::zero()) << "no frame shows the old scale";
  EXPECT_EQ(stage.rt().anchoredPosition.y, 55.f);
  Step(10);
  EXPECT_EQ(stage.rt().localScale, Vector2::one());
  EXPECT_EQ(stage.rt().anchoredPosition, (Vector2{40.f, 5.f}));
}

struct StopCase {
  const char* name;
  std::function<void(Tween&)> stop;
  // The value of x after stopping at frame 10 of 50: 20 if it stays where it was, 100 if stopping
  // jumps to the end.
  float expectedValue;
  // Completion callbacks by then. A plain Kill makes none, while both ways of jumping to the end
  // make one.
  int expectedCompletions;
};

const StopCase kStops[] = {
    {"Kill", [](Tween& t) { t.Kill(); }, 20.f, 0},
    {"KillCompleting", [](Tween& t) { t.Kill(true); }, 100.f, 1},
    {"Complete", [](Tween& t) { t.Complete(); }, 100.f, 1},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class TweenStop : public testing::EngineFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStop, StopsForGoodAndLaterCallsDoNothing) {
  Stage stage;
  int completions = 0;
  Tween tween = DOAnchorPosX(stage.rt(), 100.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Step(10);
  GetParam().stop(tween);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, GetParam().expectedValue, 1e-3f);
  EXPECT_EQ(completions, GetParam().expectedCompletions);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());

  // The handle outlives its tween. Calls on it, chained setters included, must change neither the
  // value nor the count.
  tween.Restart();
  tween.Complete();
  tween.Kill(true);
  // Adds 10 instead of 1, so a callback accepted by a dead tween would stand out in the count.
  tween.SetEase(Ease::InBack).SetDelay(1.f).OnComplete([&] { completions += 10; });
  Step(60);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, GetParam().expectedValue, 1e-3f);
  EXPECT_EQ(completions, GetParam().expectedCompletions);
}

INSTANTIATE_TEST_SUITE_P(Stops, TweenStop, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(Tweening, KeptTweenStaysAfterCompletingAndRestartReplaysFromTheStart) {
  Stage stage;
  int completions = 0;
  Tween tween = DOAnchorPosX(stage.rt(), 100.f, 0.2f)
                    .SetEase(Ease::Linear)
                    .SetAutoKill(false)
                    .OnComplete([&] { ++completions; });
  Step(10);
  EXPECT_EQ(stage.rt().anchoredPosition.x, 100.f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // A kept tween stays in the manager after its end, and further frames must not announce the
  // completion again.
  Step(5);
  EXPECT_EQ(completions, 1);

  stage.rt().anchoredPosition.x = 70.f;  // replays the recorded path, not from wherever it is now
  tween.Restart();
  // Restart writes the start value at once, without waiting for a step.
  EXPECT_EQ(stage.rt().anchoredPosition.x, 0.f);
  EXPECT_TRUE(tween.IsPlaying());
  Step(5);
  EXPECT_NEAR(stage.rt().anchoredPosition.x, 50.f, 1e-3f);
  Step(5);
  EXPECT_EQ(stage.rt().anchoredPosition.x, 100.f);
  EXPECT_EQ(completions, 2);

  TweenManager& manager = *engine().GetSystem<TweenManager>();
  // Completed but kept, the tween still counts as active while a handle refers to it.
  EXPECT_EQ(manager.activeCount(), 1u);
  tween = Tween{};  // with no handle left it can never be replayed, so it goes
  Step();
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweening, DiesWithItsTargetWithoutCallingIntoIt) {
  Stage stage;
  int updates = 0, completions = 0, linkedValues = 0;
  Tween fade = DOFade(*stage.swatch, 0.f, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  // This one drives no object that could end it, so the link ties its life to the holder, which
  // sits on the same panel as the swatch.
  Tween linked = Tweens::Float(0.f, 1.f, 1.f, [&](float) { ++linkedValues; }).SetLink(*stage.holder);
  Step(5);
  Destroy(stage.panel);
  Step();  // removal happens at the end of this frame
  // Counted only after the frame that removes the panel, since callbacks may still run during that
  // frame.
  const int updatesBefore = updates, linkedBefore = linkedValues;
  Step(60);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(linkedValues, linkedBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  fade.Complete();
  fade.Restart();
  linked.Kill(true);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, KillByTargetReachesOnlyThatTargetsTweens) {
  Stage stage;
  GameObject* other = GameObject::Create("Other");
  int completions = 0;
  Tween scale = DOScale(stage.rt(), 2.f, 1.f);
  Tween move = DOAnchorPos(stage.rt(), {5.f, 5.f}, 1.f);
  Tween fade = DOFade(*stage.group, 0.f, 1.f).OnComplete([&] { ++completions; });
  Tween elsewhere = DOScale(other->transform(), 2.f, 1.f);
  Step(10);
  // Kill returns how many tweens it ended. The group sits on the same panel but is a target of its
  // own, so its fade is not among these two.
  EXPECT_EQ(Tweens::Kill(stage.rt()), 2);
  // Passing true completes the fade first, which is why alpha ends at 0 and the callback runs.
  EXPECT_EQ(Tweens::Kill(*stage.group, true), 1);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(stage.group->alpha, 0.f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(elsewhere.IsPlaying());
}

struct Host : Behaviour {};

TEST_F(Tweening, RoutineAwaitingATweenResumesOnceItCompletesOrIsKilled) {
  Stage stage;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> log;
  Tween doomed = DOScale(stage.rt(), 2.f, 1.f);
  // The lambda captures nothing and takes what it needs as arguments. A coroutine keeps copies of
  // its parameters, but captures stay in the lambda object, which is gone after this statement.
  // The stage and the log are references and outlive the routine's use of them.
  host->StartCoroutine([](Stage& s, Tween doomed, std::vector<std::string>& out) -> Coroutine {
    co_await DOAnchorPosX(s.rt(), 100.f, 0.2f);
    out.push_back("moved to " + std::to_string(static_cast<int>(s.rt().anchoredPosition.x)) + " by frame " +
                  std::to_string(Time::frameCount()));
    co_await doomed;
    out.push_back("doomed over by frame " + std::to_string(Time::frameCount()));
  }(stage, doomed, log));
  Step(10);
  EXPECT_TRUE(log.empty()) << "completes in the tween pass, after the routines have run";
  // The tween ended during frame 10, after the routines had run, so the routine resumes in frame
  // 11 and goes straight on to wait for the second tween.
  Step();
  ASSERT_EQ(log, (std::vector<std::string>{"moved to 100 by frame 11"}));
  // Killed between frames with no completion, which must still release the waiting routine on the
  // next step.
  doomed.Kill();
  Step();
  EXPECT_EQ(log.back(), "doomed over by frame 12");
}

}  // namespace
}  // namespace engine
